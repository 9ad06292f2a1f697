#include "tags/file_name_parser.h"

#include "tags/blank_trim.h"

#include <QRegularExpression>
#include <QStringList>

namespace tags {
namespace {

// A part that reads as a number, surrounding blanks allowed ("05", " 1.5 ").
bool isNumeric(const QString& part) {
  static const QRegularExpression number(QStringLiteral(R"(^ *[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)? *$)"));
  return number.match(part).hasMatch();
}

// The file name without its folder, its extension and surrounding blanks; a name without a
// point is kept whole.
QString bareName(const QString& path) {
  QString name = path.sliced(path.lastIndexOf(u'/') + 1);
  const qsizetype point = name.lastIndexOf(u'.');
  if (point >= 0) name.truncate(point);
  return trimBlanks(name);
}

// "(Artist) Title - Album", "(Artist) - Title" or "(Artist) Title".
void parseParenthesisForm(const QString& name, SongTexts& texts) {
  const qsizetype close = name.indexOf(u')');
  texts.Artist = name.sliced(1, close - 1);
  const QString rest = trimBlanks(name.sliced(close + 1));
  if (rest.startsWith(u'-')) {
    texts.Title = trimBlanks(rest.sliced(1));
  } else if (const qsizetype dash = rest.indexOf(u'-'); dash >= 0) {
    texts.Title = rest.first(dash);
    texts.Album = rest.sliced(dash + 1);
  } else {
    texts.Title = rest;
  }
}

// "Artist - Album - Title" style: the first part that is not a number is the artist, a part
// behind a number (a track number) the title, any other part the album.
void parseDashForm(const QString& name, SongTexts& texts) {
  const QStringList parts = name.split(QStringLiteral("- "));
  for (qsizetype i = 0; i < parts.size(); ++i) {
    const QString& part = parts[i];
    if (isNumeric(part)) continue;
    if (texts.Artist.isEmpty()) {
      texts.Artist = part;
    } else if (i > 0 && isNumeric(parts[i - 1])) {
      if (texts.Title.isEmpty()) texts.Title = part;
    } else if (texts.Album.isEmpty()) {
      texts.Album = part;
    }
  }
}

}  // namespace

int CountSeparators(const QString& text, const QString& separator) { return static_cast<int>(text.count(separator)); }

QString FolderAndName(const QString& path) {
  const qsizetype slash = path.lastIndexOf(u'/');
  if (slash < 0) return path;
  return trimBlanks(path.first(slash)) + QStringLiteral(" - ") + trimBlanks(path.sliced(slash + 1));
}

SongTexts ParseFileName(const QString& path) {
  SongTexts texts;
  QString name = bareName(path);
  if (CountSeparators(name, QStringLiteral(" ")) < 1) {
    texts.Title = name.replace(u'_', u' ');
    return texts;
  }
  name = trimBlanks(name.replace(u'_', u' '));

  const bool parenthesisForm =
      name.startsWith(u'(') && name.contains(u')') && CountSeparators(name, QStringLiteral("-")) < 3;
  if (parenthesisForm) {
    parseParenthesisForm(name, texts);
  } else {
    parseDashForm(name, texts);
  }
  texts.Artist.remove(u'(').remove(u')');

  const bool twoFolders = path.indexOf(u'/') != path.lastIndexOf(u'/');
  if (texts.Title.isEmpty() && !name.startsWith(u'(') && twoFolders) return ParseFileName(FolderAndName(path));
  return texts;
}

}  // namespace tags
