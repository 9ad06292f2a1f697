#include "tests/support/test_paths.h"

#include "platform/forms/program_folder.h"

#include <QFile>
#include <gtest/gtest.h>

namespace testing_support {

QString testDataFile(const QString& name) {
  const QByteArray chosen = qgetenv("SONDREL_TESTDATA");
  const QString folder = chosen.isEmpty() ? QStringLiteral(SONDREL_TEST_DATA) : QString::fromUtf8(chosen);
  return forms::pathIn(folder, name);
}

QString copyTestData(const QString& name, const QString& folder) {
  const QString copy = forms::pathIn(folder, name);
  QFile::remove(copy);
  EXPECT_TRUE(QFile::copy(testDataFile(name), copy)) << name.toStdString();
  QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
  return copy;
}

QByteArray fileBytes(const QString& path) {
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
  return file.readAll();
}

ScratchProgramFolder::ScratchProgramFolder() {
  EXPECT_TRUE(dir_.isValid());
  forms::setProgramFolderForTesting(dir_.path());
}

ScratchProgramFolder::~ScratchProgramFolder() { forms::setProgramFolderForTesting(QString()); }

QString ScratchProgramFolder::file(const QString& name) const { return forms::pathIn(dir_.path(), name); }

}  // namespace testing_support
