#include "platform/forms/atomic_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

QByteArray contents(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(AtomicFile, CreatesAFile) {
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("new.mid"));
  EXPECT_EQ(forms::writeFileAtomically(path, QByteArrayView("MThd")), QString());
  EXPECT_EQ(contents(path), QByteArray("MThd"));
}

TEST(AtomicFile, ReplacesAFileKeepingItsPermissionsAndLeavesNothingBeside) {
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("song.mid"));
  {
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("an old and longer content");
  }
  namespace fs = std::filesystem;
  const fs::perms permissions = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
  fs::permissions(path.toStdString(), permissions);
  EXPECT_EQ(forms::writeFileAtomically(path, QByteArrayView("new")), QString());
  EXPECT_EQ(contents(path), QByteArray("new"));
  EXPECT_EQ(fs::status(path.toStdString()).permissions(), permissions);
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("song.mid")});
}

TEST(AtomicFile, FailureNamesThePathAndCreatesNothing) {
  QTemporaryDir folder;
  const QString notAFolder = folder.filePath(QStringLiteral("plain"));
  {
    QFile plain(notAFolder);
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
  }
  const QString path = notAFolder + QStringLiteral("/song.mid");
  const QString error = forms::writeFileAtomically(path, QByteArrayView("x"));
  EXPECT_TRUE(error.startsWith(QStringLiteral("Cannot write ") + path)) << error.toStdString();
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("plain")});
}

TEST(AtomicFile, RefusesAFileMarkedReadOnlyEvenForAUserWhoCouldReplaceIt) {
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("locked.mp3"));
  {
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
  }
  QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup);
  EXPECT_TRUE(forms::writeFileAtomically(path, QByteArrayView("new")).contains(QStringLiteral("read-only")));
  EXPECT_EQ(contents(path), QByteArray("old"));
}

}  // namespace
