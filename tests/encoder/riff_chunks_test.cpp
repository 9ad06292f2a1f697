#include "encoder/riff_chunks.h"

#include "tests/encoder/wav_fixture.h"

#include <QBuffer>
#include <gtest/gtest.h>

#include <array>

namespace encoder_test {
namespace {

// A device in memory that counts how often it is read.
class CountingBuffer final : public QBuffer {
 public:
  int reads = 0;

 protected:
  qint64 readData(char* data, qint64 maxSize) override {
    ++reads;
    return QBuffer::readData(data, maxSize);
  }
};

TEST(RiffChunksTest, ManySmallChunksAreWalkedOnceWithFewReads) {
  constexpr int kEmptyChunks = 125'000;
  std::string chunks;
  for (int i = 0; i < kEmptyChunks; ++i) chunks += chunk("junk", "");
  const std::string format = chunk("fmt ", formatContents(2, 16));
  chunks += format + chunk("data", "abcd");
  QByteArray bytes(chunks.data(), static_cast<qsizetype>(chunks.size()));
  CountingBuffer device;
  device.setBuffer(&bytes);
  ASSERT_TRUE(device.open(QIODevice::ReadOnly | QIODevice::Unbuffered));

  constexpr std::array<const char*, 3> kWanted = {"fmt ", "data", "none"};
  const auto found = encoder::findChunks(device, 0, bytes.size(), kWanted);

  const qint64 formatStart = kEmptyChunks * 8;
  ASSERT_TRUE(found[0] && found[1]);
  EXPECT_EQ(found[0]->contentStart, formatStart + 8);
  EXPECT_EQ(found[0]->declaredSize, 16U);
  EXPECT_EQ(found[1]->contentStart, formatStart + static_cast<qint64>(format.size()) + 8);
  EXPECT_EQ(found[1]->declaredSize, 4U);
  EXPECT_FALSE(found[2]);
  EXPECT_LT(device.reads, 100) << "the headers are read in blocks, not one read each";
}

}  // namespace
}  // namespace encoder_test
