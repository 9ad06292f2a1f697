// Files named by a program that ignores case, found on a file system that does not.

#include "platform/forms/path_ignoring_case.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(PathIgnoringCase, FindsTheFileWhateverTheCaseOfItsNameAndPrefersTheNameAsGiven) {
  const struct {
    const char* existing;  // files in the folder, separated by ";"
    const char* name;
    const char* found;
  } cases[] = {
      {"out_pl.lrc", "out_pl.LRC", "out_pl.lrc"},
      {"SYNCRO.lrc", "syncro.LRC", "SYNCRO.lrc"},
      {"out_pl.lrc;out_pl.LRC", "out_pl.LRC", "out_pl.LRC"},
      {"out_pl.lrc;out_pl.LRC", "out_pl.lrc", "out_pl.lrc"},
      {"other.lrc", "out_pl.LRC", "out_pl.LRC"},  // none: the name as given
      {"", "out_pl.LRC", "out_pl.LRC"},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(std::string(each.existing) + " " + each.name);
    QTemporaryDir folder;
    for (const QString& existing : QString::fromLatin1(each.existing).split(u';', Qt::SkipEmptyParts)) {
      QFile file(QDir(folder.path()).filePath(existing));
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(forms::pathIgnoringCase(folder.path(), QLatin1String(each.name)).toStdString(),
              QDir(folder.path()).filePath(QLatin1String(each.found)).toStdString());
  }
}

TEST(PathIgnoringCase, TakesAFileNotAFolderOfThatName) {
  QTemporaryDir folder;
  ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("song.lrc")));
  QFile file(QDir(folder.path()).filePath(QStringLiteral("SONG.LRC")));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  EXPECT_EQ(forms::pathIgnoringCase(folder.path(), QStringLiteral("song.lrc")).toStdString(),
            QDir(folder.path()).filePath(QStringLiteral("SONG.LRC")).toStdString());
}

}  // namespace
