#include "player/album_folders.h"

#include <QDir>

#include <algorithm>
#include <array>

namespace player {
namespace {

QStringList filesOf(const QString& folder, const QStringList& patterns) {
  return QDir(folder).entryList(patterns, QDir::Files, QDir::Name | QDir::IgnoreCase);
}

bool namesACover(const QString& fileName) {
  static const std::array<QString, 4> kCoverWords{QStringLiteral("caratula"), QStringLiteral("portada"),
                                                   QStringLiteral("front"), QStringLiteral("frt")};
  const QString name = fileName.trimmed().toLower();
  return std::any_of(kCoverWords.begin(), kCoverWords.end(), [&name](const QString& word) { return name.contains(word); });
}

}  // namespace

QStringList playListFiles(const QString& folder) {
  return filesOf(folder, {QStringLiteral("*.mp3"), QStringLiteral("*.wav"), QStringLiteral("*.wma")});
}

QStringList albumFolders(const QString& folder) {
  const QDir root(folder);
  QStringList albums;
  if (!playListFiles(root.path()).isEmpty()) albums << root.absolutePath();
  for (const QString& name : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase)) {
    const QString album = root.absoluteFilePath(name);
    if (!playListFiles(album).isEmpty()) albums << album;
  }
  return albums;
}

QString coverFile(const QString& folder) {
  const QStringList pictures = filesOf(folder, {QStringLiteral("*.jpg"), QStringLiteral("*.bmp")});
  const auto cover = std::find_if(pictures.begin(), pictures.end(), namesACover);
  return cover == pictures.end() ? QString() : QDir(folder).filePath(*cover);
}

}  // namespace player
