#pragma once
// Where tests find the real songs the repository carries, and a scratch program folder per test.

#include <QString>
#include <QTemporaryDir>

namespace testing_support {

// Path of a real song in tests/data, or in the folder SONDREL_TESTDATA names (read-only: copy
// before writing beside it).
QString testDataFile(const QString& name);

// Copies a real song into folder and returns the copy's path.
QString copyTestData(const QString& name, const QString& folder);

// Every byte of the file; a file that cannot be read fails the test and gives none.
QByteArray fileBytes(const QString& path);

// A fresh temporary folder that stands in for the program folder while the object lives.
class ScratchProgramFolder {
 public:
  ScratchProgramFolder();
  ~ScratchProgramFolder();
  ScratchProgramFolder(const ScratchProgramFolder&) = delete;
  ScratchProgramFolder& operator=(const ScratchProgramFolder&) = delete;

  QString path() const { return dir_.path(); }
  QString file(const QString& name) const;

 private:
  QTemporaryDir dir_;
};

}  // namespace testing_support
