#include "encoder/c_mp3_writer.h"

#include "tests/encoder/numbered_error_check.h"
#include "tests/encoder/open_files.h"
#include "tests/encoder/wav_fixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace encoder_test {
namespace {

using encoder::cMp3Writer;

RaisedError writerError(std::int32_t code, const char* procedure, const char* message) {
  return {29870 + code, sourceOf(procedure), QString::fromLatin1(message)};
}

QByteArray contentsOf(const QString& path) {
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
  return file.readAll();
}

class Mp3WriterTest : public ::testing::Test {
 protected:
  QString path(const char* name) const { return folder_.filePath(QString::fromLatin1(name)); }
  // Fills the first bytes of the buffer with text.
  void fill(const char* text) { std::copy_n(text, std::strlen(text), writer_.BufferPointer()); }

  QTemporaryDir folder_;
  cMp3Writer writer_;
};

TEST_F(Mp3WriterTest, NamingAFileEmptiesItAndMakesTheDefaultBuffer) {
  const QString mp3 = writeFile(path("old.mp3"), "old contents");
  EXPECT_EQ(writer_.BufferPointer(), nullptr);

  writer_.Filename(mp3);

  EXPECT_EQ(writer_.Filename(), mp3);
  EXPECT_EQ(QFileInfo(mp3).size(), 0);
  EXPECT_EQ(writer_.BufferSize(), 8192);
  ASSERT_NE(writer_.BufferPointer(), nullptr);
  EXPECT_TRUE(std::all_of(writer_.BufferPointer(), writer_.BufferPointer() + 8192, [](std::uint8_t b) { return b == 0; }));
}

TEST_F(Mp3WriterTest, WritesAppendUpToTheBufferSize) {
  writer_.BufferSize(6);
  writer_.Filename(path("out.mp3"));
  fill("abcdef");

  EXPECT_EQ(writer_.WriteBufferToFile(6), 6);
  EXPECT_EQ(writer_.WriteBufferToFile(2), 2);
  EXPECT_EQ(writer_.WriteBufferToFile(0), 0);
  EXPECT_EQ(raisedBy([&] { writer_.WriteBufferToFile(7); }),
            writerError(3, "WriteBufferToFile", "Cannot write more data than is available in the buffer"));
  writer_.CloseFile();

  EXPECT_EQ(contentsOf(path("out.mp3")), QByteArray("abcdefab"));
}

TEST_F(Mp3WriterTest, WriteAtStartReplacesTheFirstBytesAndLaterWritesStillAppend) {
  writer_.BufferSize(4);
  writer_.Filename(path("out.mp3"));
  fill("abcd");
  writer_.WriteBufferToFile(4);
  writer_.WriteBufferToFile(4);
  fill("XY");

  EXPECT_EQ(writer_.WriteBufferToFileStart(2), 2);
  writer_.WriteBufferToFile(1);
  writer_.CloseFile();

  EXPECT_EQ(contentsOf(path("out.mp3")), QByteArray("XYcdabcdX"));
}

TEST_F(Mp3WriterTest, FileInAMissingFolderCannotBeCreated) {
  const QString mp3 = path("missing/out.mp3");
  EXPECT_EQ(raisedBy([&] { writer_.Filename(mp3); }), writerError(2, "OpenFile", "Unable to open file for writing"));
  EXPECT_EQ(writer_.Filename(), mp3);
  const RaisedError notOpen = writerError(4, "WriteBufferToFile", "File not open for writing");
  EXPECT_EQ(raisedBy([&] { writer_.WriteBufferToFile(1); }), notOpen);
}

TEST_F(Mp3WriterTest, WritingNeedsAFileAndABuffer) {
  EXPECT_EQ(raisedBy([&] { writer_.WriteBufferToFile(0); }), writerError(4, "WriteBufferToFile", "File not open for writing"));
  EXPECT_EQ(raisedBy([&] { writer_.WriteBufferToFileStart(0); }),
            writerError(4, "WriteBufferToFileStart", "File not open for writing"));
}

TEST_F(Mp3WriterTest, RefusedBufferSizeLeavesNoBufferAndTheFormerSize) {
  writer_.BufferSize(16);
  EXPECT_EQ(raisedBy([&] { writer_.BufferSize(-1); }),
            writerError(1, "AllocateBuffer", "Unable to allocate output buffer for writing"));
  EXPECT_EQ(writer_.BufferPointer(), nullptr);
  EXPECT_EQ(writer_.BufferSize(), 16);
}

TEST_F(Mp3WriterTest, FailingWriteIsReported) {
  if (!QFile::exists(QStringLiteral("/dev/full"))) GTEST_SKIP() << "no /dev/full";
  writer_.Filename(QStringLiteral("/dev/full"));
  EXPECT_EQ(raisedBy([&] { writer_.WriteBufferToFile(100); }),
            writerError(5, "WriteBufferToFile", "Failed to write buffer to file"));
}

TEST_F(Mp3WriterTest, FileIsClosedByCloseFileANewNameAndTheEnd) {
  const QString first = path("first.mp3");
  const QString second = path("second.mp3");
  {
    cMp3Writer writer;
    writer.Filename(first);
    EXPECT_TRUE(isOpenInThisProcess(first));
    writer.Filename(second);
    EXPECT_FALSE(isOpenInThisProcess(first));
    EXPECT_TRUE(isOpenInThisProcess(second));
  }
  EXPECT_FALSE(isOpenInThisProcess(second));

  writer_.Filename(first);
  writer_.CloseFile();
  writer_.CloseFile();
  EXPECT_FALSE(isOpenInThisProcess(first));
}

}  // namespace
}  // namespace encoder_test
