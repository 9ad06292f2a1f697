#include "tests/support/test_paths.h"

#include "platform/forms/program_folder.h"

#include <QFile>
#include <gtest/gtest.h>

namespace testing_support {

QString testDataFile(const QString& name) {
  const QByteArray folder = qgetenv("SONDREL_TESTDATA");
  EXPECT_FALSE(folder.isEmpty()) << "SONDREL_TESTDATA is not set";
  return forms::pathIn(QString::fromUtf8(folder), name);
}

QString copyTestData(const QString& name, const QString& folder) {
  const QString copy = forms::pathIn(folder, name);
  QFile::remove(copy);
  EXPECT_TRUE(QFile::copy(testDataFile(name), copy)) << name.toStdString();
  QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
  return copy;
}

ScratchProgramFolder::ScratchProgramFolder() {
  EXPECT_TRUE(dir_.isValid());
  forms::setProgramFolderForTesting(dir_.path());
}

ScratchProgramFolder::~ScratchProgramFolder() { forms::setProgramFolderForTesting(QString()); }

QString ScratchProgramFolder::file(const QString& name) const { return forms::pathIn(dir_.path(), name); }

}  // namespace testing_support
