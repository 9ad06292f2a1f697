// The fuzz target's checks over damaged copies of the real songs in tests/data, so that every test
// run covers the reader's error paths without clang.

#include "tests/fuzz/smf_round_trip_check.h"
#include "tests/smf/test_names.h"
#include "tests/support/test_paths.h"

#include <QFile>
#include <gtest/gtest.h>
#include <random>

namespace {

std::string fileBytes(const char* name) {
  QFile in(testing_support::testDataFile(name));
  EXPECT_TRUE(in.open(QIODevice::ReadOnly)) << name;
  return in.readAll().toStdString();
}

// A few bytes overwritten, dropped or repeated at random places (always the same for one seed).
std::string damaged(std::string bytes, std::mt19937& random) {
  std::uniform_int_distribution<int> changes(1, 4);
  for (int n = changes(random); n > 0 && !bytes.empty(); --n) {
    const std::size_t at = std::uniform_int_distribution<std::size_t>(0, bytes.size() - 1)(random);
    switch (random() % 3) {
      case 0: bytes[at] = static_cast<char>(random()); break;
      case 1: bytes.erase(at, 1 + random() % 8); break;
      default: bytes.insert(at, bytes.substr(at, 1 + random() % 8)); break;
    }
  }
  return bytes;
}

class SmfDamagedFile : public testing::TestWithParam<const char*> {};

TEST_P(SmfDamagedFile, GivesAnErrorOrAFileThatWritesBack) {
  const std::string whole = fileBytes(GetParam());
  ASSERT_EQ(smf_fuzz::roundTripProblem(whole), "");
  const std::size_t step = std::max<std::size_t>(1, whole.size() / 500);
  for (std::size_t length = 0; length < whole.size(); length += step) {
    ASSERT_EQ(smf_fuzz::roundTripProblem(whole.substr(0, length)), "") << "cut at " << length;
  }
  std::mt19937 random(20240611);
  for (int i = 0; i < 300; ++i) {
    const std::string input = damaged(whole, random);
    ASSERT_EQ(smf_fuzz::roundTripProblem(input), "") << "damaged copy " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(SharedFiles, SmfDamagedFile,
                         testing::Values("test.mid", "twinkle.kar", "Schubert_Standchen.mid"),
                         smf_test::fileStem);

}  // namespace
