#include "tags/file_name_parser.h"

#include "tags/blank_trim.h"

#include <QStringList>

#include <algorithm>
#include <vector>

namespace tags {

bool isNumericPart(QStringView part) {
  // One pass, never going back: a run of digits that turns out not to be a number costs no more
  // than its length.
  if (part.endsWith(u'\n')) part.chop(1);  // a line feed that ends the part counts as its end
  qsizetype at = 0;
  const auto skip = [&](auto accepted) {
    const qsizetype from = at;
    while (at < part.size() && accepted(part[at])) ++at;
    return at - from;
  };
  const auto blank = [](QChar c) { return c == u' '; };
  const auto digit = [](QChar c) { return c >= u'0' && c <= u'9'; };
  const auto sign = [&] {
    if (at < part.size() && (part[at] == u'+' || part[at] == u'-')) ++at;
  };
  skip(blank);
  sign();
  const qsizetype whole = skip(digit);
  qsizetype fraction = 0;
  if (at < part.size() && part[at] == u'.') {
    ++at;
    fraction = skip(digit);
  }
  if (whole == 0 && fraction == 0) return false;
  if (at < part.size() && (part[at] == u'e' || part[at] == u'E')) {
    ++at;
    sign();
    if (skip(digit) == 0) return false;
  }
  skip(blank);
  return at == part.size();
}

namespace {

const QString kPartSeparator = QStringLiteral("- ");
const QString kFolderJoin = QStringLiteral(" - ");

// The file name without its folder, its extension and surrounding blanks; a name without a
// point is kept whole.
QString bareName(QStringView path) {
  QStringView name = path.sliced(path.lastIndexOf(u'/') + 1);
  const qsizetype point = name.lastIndexOf(u'.');
  if (point >= 0) name.truncate(point);
  return trimBlanks(name);
}

QString withBlanksForUnderscores(QString text) { return text.replace(u'_', u' '); }

QStringView trimLeftBlanks(QStringView text) {
  qsizetype begin = 0;
  while (begin < text.size() && text[begin] == u' ') ++begin;
  return text.sliced(begin);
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
  const QStringList parts = name.split(kPartSeparator);
  for (qsizetype i = 0; i < parts.size(); ++i) {
    const QString& part = parts[i];
    if (isNumericPart(part)) continue;
    if (texts.Artist.isEmpty()) {
      texts.Artist = part;
    } else if (i > 0 && isNumericPart(parts[i - 1])) {
      if (texts.Title.isEmpty()) texts.Title = part;
    } else if (texts.Album.isEmpty()) {
      texts.Album = part;
    }
  }
}

struct NameReading {
  SongTexts texts;
  // The name gave no title and does not begin with "(": the folder is to be put in front of it.
  bool wantsFolder = false;
};

// The texts of one name (without folder and extension, trimmed).
NameReading readName(QString name) {
  NameReading reading;
  if (CountSeparators(name, QStringLiteral(" ")) < 1) {
    reading.texts.Title = withBlanksForUnderscores(name);
    return reading;
  }
  name = trimBlanks(withBlanksForUnderscores(name));
  if (name.startsWith(u'(') && name.contains(u')') && CountSeparators(name, QStringLiteral("-")) < 3) {
    parseParenthesisForm(name, reading.texts);
  } else {
    parseDashForm(name, reading.texts);
  }
  reading.texts.Artist.remove(u'(').remove(u')');
  reading.wantsFolder = reading.texts.Title.isEmpty() && !name.startsWith(u'(');
  return reading;
}

// A retry puts the next folder in front of the name tried last, "Folder - " + name, so its name
// holds the folder's parts and then those of the name before. Whether it yields a title depends
// only on which parts are numbers, which are empty and which hold text; so each folder is looked
// at once, and the name is built and read only for the try that ends the search.
enum class Part { Number, Empty, Text };

Part kindOf(QStringView part) {
  if (isNumericPart(part)) return Part::Number;
  return part.isEmpty() ? Part::Empty : Part::Text;
}

// What the search needs to know of the parts of a name read after another one's parts.
struct PartsSummary {
  bool none = true;  // the name is blanks alone (after underscores became blanks): no parts
  Part first = Part::Empty;
  bool numberBeforeText = false;  // a number part directly followed by a text part
  bool title = false;             // such a pair after the first text part: the parts give a title
};

// The summary of the parts followed by the parts that rest sums up.
PartsSummary prepend(const std::vector<Part>& parts, const PartsSummary& rest) {
  bool textSeen = false;
  bool pair = false;
  bool pairAfterText = false;
  for (std::size_t j = 0; j < parts.size(); ++j) {
    if (parts[j] != Part::Text) continue;
    if (j > 0 && parts[j - 1] == Part::Number) {
      pair = true;
      pairAfterText = pairAfterText || textSeen;
    }
    textSeen = true;
  }
  const bool boundaryPair = !rest.none && parts.back() == Part::Number && rest.first == Part::Text;
  const bool pairInRest = !rest.none && rest.numberBeforeText;
  PartsSummary summary;
  summary.none = false;
  summary.first = parts.front();
  summary.numberBeforeText = pair || boundaryPair || pairInRest;
  summary.title = textSeen ? pairAfterText || boundaryPair || pairInRest : !rest.none && rest.title;
  return summary;
}

std::vector<Part> partKinds(const QList<QStringView>& parts) {
  std::vector<Part> kinds;
  kinds.reserve(static_cast<std::size_t>(parts.size()));
  for (const QStringView part : parts) kinds.push_back(kindOf(part));
  return kinds;
}

// The parts of a name that later names end with: its blanks at the end trimmed, not those in front.
PartsSummary summaryOfName(const QString& name) {
  QString text = withBlanksForUnderscores(name);
  qsizetype end = text.size();
  while (end > 0 && text[end - 1] == u' ') --end;
  if (end == 0) return {};
  text.truncate(end);
  return prepend(partKinds(QStringView(text).split(kPartSeparator)), {});
}

// "Folder - " in front of a name, or "- " for a folder of blanks.
QString folderLead(QStringView folder) {
  const QString name = trimBlanks(folder);
  return name.isEmpty() ? kPartSeparator : name + kFolderJoin;
}

// The search state after a try: whether the search goes on, and the parts of the name tried.
struct Try {
  bool wantsFolder = false;
  PartsSummary parts;
};

Try tryName(const QString& name) { return {readName(name).wantsFolder, summaryOfName(name)}; }

// The try with folder in front of the name of the try before.
Try tryWithFolder(QStringView folder, const PartsSummary& before) {
  QString text = trimBlanks(folder);
  const bool blank = text.isEmpty();
  text.replace(u'_', u' ');
  // The name starts with the folder's first character that is neither blank nor underscore, or
  // with the dash of the lead; it holds a blank, so it is read by its parts.
  if (trimLeftBlanks(text).startsWith(u'(')) return {false, {}};
  // The folder's parts: the text in front of the lead's "- ". A name of blanks before leaves the
  // lead's dash at the end: "Folder -".
  if (before.none) {
    text = blank ? QStringLiteral("-") : text + QStringLiteral(" -");
  } else if (!blank) {
    text += u' ';
  }
  const QList<QStringView> parts = QStringView(text).split(kPartSeparator);
  std::vector<Part> kinds = partKinds(parts);
  const PartsSummary asLaterNamesEnd = prepend(kinds, before);
  // This name starts with the text: its blanks in front are trimmed.
  kinds.front() = kindOf(trimLeftBlanks(parts.front()));
  return {!prepend(kinds, before).title, asLaterNamesEnd};
}

}  // namespace

int CountSeparators(const QString& text, const QString& separator) { return static_cast<int>(text.count(separator)); }

QString FolderAndName(const QString& path) {
  const qsizetype slash = path.lastIndexOf(u'/');
  if (slash < 0) return path;
  return trimBlanks(path.first(slash)) + kFolderJoin + trimBlanks(path.sliced(slash + 1));
}

// Without a title, the name is read again with its folder in front (FolderAndName) while the
// path holds two "/" or more: the folders join the name one by one, from the innermost out.
SongTexts ParseFileName(const QString& path) {
  const QList<QStringView> pieces = QStringView(path).split(u'/');
  const qsizetype fileIndex = pieces.size() - 1;
  // The piece whose name, cut at its last point, ends the name: the file's, unless neither it nor
  // a folder inside the one being joined holds a point.
  qsizetype lastPiece = fileIndex;
  bool pointSeen = pieces[fileIndex].contains(u'.');
  Try current = tryName(bareName(path));
  qsizetype joined = 0;  // folders joined to the name
  // A path of n "/" can be tried n times: the outermost piece is never joined.
  while (current.wantsFolder && fileIndex - joined >= 2) {
    ++joined;
    const QStringView folder = pieces[fileIndex - joined];
    if (!pointSeen && folder.contains(u'.')) {
      pointSeen = true;
      lastPiece = fileIndex - joined;
      current = tryName(bareName(folder));
    } else {
      current = tryWithFolder(folder, current.parts);
    }
  }
  QString name;
  for (qsizetype i = fileIndex - joined; i < lastPiece; ++i) name += folderLead(pieces[i]);
  return readName(name + bareName(pieces[lastPiece])).texts;
}

}  // namespace tags
