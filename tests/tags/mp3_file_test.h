#pragma once
// Base of the tests that read and write MP3 files: a fresh module state and a temporary folder
// to put the files in.

#include "tags/mmp3.h"
#include "tests/tags/mp3_fixtures.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tags_test {

class Mp3FileTest : public ::testing::Test {
 protected:
  void SetUp() override { tags::Mmp3() = {}; }

  // A new file in the folder holding bytes.
  QString file(const QByteArray& bytes) {
    const QString path = folder_.filePath(QStringLiteral("song %1.mp3").arg(++count_));
    writeBytes(path, bytes);
    return path;
  }

  const QByteArray audio_ = encodedTone(ToneEncoding::Cbr128);
  QTemporaryDir folder_;

 private:
  int count_ = 0;
};

}  // namespace tags_test
