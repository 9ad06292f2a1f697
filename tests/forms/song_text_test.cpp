#include "platform/forms/song_text.h"

#include <gtest/gtest.h>

namespace {

using forms::SongTextEncoding;

struct Decoding {
  const char* name;
  std::string bytes;
  QString text;
  SongTextEncoding encoding;
};

class SongTextDecoding : public testing::TestWithParam<Decoding> {};

TEST_P(SongTextDecoding, ReadsTheWordsAsTheirFileWroteThem) {
  const Decoding& c = GetParam();
  const forms::SongText decoded = forms::decodeSongText(c.bytes);
  EXPECT_EQ(decoded.text, c.text);
  EXPECT_EQ(decoded.encoding, c.encoding);
  EXPECT_EQ(forms::encodeSongText(decoded.text, decoded.encoding), c.bytes) << "an unedited text writes back its bytes";
}

INSTANTIATE_TEST_SUITE_P(
    RealByteSequences, SongTextDecoding,
    testing::Values(
        Decoding{"Utf8Accent", "fac\xC3\xA9ndome", QStringLiteral("fac\u00E9ndome"), SongTextEncoding::Utf8},
        Decoding{"Utf8SharpS", "\xC3\x9F" "en", QStringLiteral("\u00DFen"), SongTextEncoding::Utf8},
        Decoding{"Utf8Umlaut", "Fl\xC3\xBCs", QStringLiteral("Fl\u00FCs"), SongTextEncoding::Utf8},
        Decoding{"Windows1252Accent", "perch\xE9", QStringLiteral("perch\u00E9"), SongTextEncoding::Windows1252},
        Decoding{"Windows1252Quote", "l\x92" "amore", QStringLiteral("l\u2019amore"), SongTextEncoding::Windows1252},
        Decoding{"InvalidUtf8Truncated", "caf\xC3", QStringLiteral("caf\u00C3"), SongTextEncoding::Windows1252},
        Decoding{"InvalidUtf8Overlong", "\xC0\xAF", QStringLiteral("\u00C0\u00AF"), SongTextEncoding::Windows1252},
        Decoding{"PureAscii", "Twinkle /little", QStringLiteral("Twinkle /little"), SongTextEncoding::Windows1252},
        Decoding{"Empty", "", QString(), SongTextEncoding::Windows1252}),
    [](const testing::TestParamInfo<Decoding>& param) { return param.param.name; });

TEST(SongTextEncoding, Windows1252WritesQuestionMarksForWhatItCannotHold) {
  EXPECT_EQ(forms::encodeSongText(QStringLiteral("a\u4E2Db"), SongTextEncoding::Windows1252), "a?b");
  EXPECT_EQ(forms::encodeSongText(QStringLiteral("a\u4E2Db"), SongTextEncoding::Utf8), "a\xE4\xB8\xAD" "b");
}

}  // namespace
