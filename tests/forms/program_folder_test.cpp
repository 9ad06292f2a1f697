#include "platform/forms/program_folder.h"
#include "tests/support/test_paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(ProgramFolder, IsTheExecutablesFolderUnlessATestSetsOne) {
  EXPECT_EQ(forms::programFolder(), QCoreApplication::applicationDirPath());
  {
    testing_support::ScratchProgramFolder scratch;
    EXPECT_EQ(forms::programFolder(), scratch.path());
    EXPECT_EQ(forms::writableFolder(QStringLiteral("sondrel")), scratch.path());
  }
  EXPECT_EQ(forms::programFolder(), QCoreApplication::applicationDirPath());
}

TEST(ProgramFolder, FilesGoToTheUsersDataFolderWhenTheProgramFolderIsNotWritable) {
  QTemporaryDir dataHome;
  qputenv("XDG_DATA_HOME", dataHome.path().toUtf8());
  forms::setProgramFolderForTesting(QStringLiteral("/nonexistent/program"));
  const QString folder = forms::writableFolder(QStringLiteral("sondrel"));
  forms::setProgramFolderForTesting(QString());
  qunsetenv("XDG_DATA_HOME");
  EXPECT_EQ(folder, dataHome.path() + QStringLiteral("/sondrel"));
  EXPECT_TRUE(QDir(folder).exists());
}

TEST(ProgramFolder, PathInJoinsWithOneSlash) {
  EXPECT_EQ(forms::pathIn(QStringLiteral("/a"), QStringLiteral("b")), QStringLiteral("/a/b"));
  EXPECT_EQ(forms::pathIn(QStringLiteral("/a/"), QStringLiteral("b")), QStringLiteral("/a/b"));
}

}  // namespace
