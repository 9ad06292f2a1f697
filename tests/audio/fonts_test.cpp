// Loading SoundFonts, reading their names and setting the default font list.

#include "platform/audio/bassmidi.h"
#include "platform/audio/font_list.h"
#include "tests/support/sf2_fixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using testing_support::Sf2Builder;
using testing_support::Waveform;

// Works on the font functions without opening a device. The folder is new for each test, so file
// names can repeat between tests.
class FontsTest : public testing::Test {
 protected:
  QString write(const Sf2Builder& builder, const QString& name) {
    const QString path = dir_.filePath(name);
    builder.writeTo(path);
    return path;
  }

  HSOUNDFONT load(const QString& path) { return BASS_MIDI_FontInit(path.toUtf8().constData(), 0); }

  QTemporaryDir dir_;
};

TEST_F(FontsTest, InfoReportsTheFontsOwnNameAndPresets) {
  const QString path = write(Sf2Builder("Tiny Test \xE8 Font")
                                 .preset(0, "Sine", Waveform::Sine)
                                 .preset(1, "Square", Waveform::Square)
                                 .drumKit(0, "Standard", Waveform::Noise),
                             QStringLiteral("tiny.sf2"));
  const HSOUNDFONT font = load(path);
  ASSERT_NE(font, 0U) << BASS_ErrorGetCode();
  BASS_MIDI_FONTINFO info{};
  ASSERT_TRUE(BASS_MIDI_FontGetInfo(font, &info));
  // The byte E8 must come back as it was written, since the name is not converted to another
  // encoding.
  EXPECT_STREQ(info.name, "Tiny Test \xE8 Font");
  // The drum kit counts as a preset too: two melodic ones and one kit make three.
  EXPECT_EQ(info.presets, 3U);
  EXPECT_GT(info.samsize, 0U);
  EXPECT_TRUE(BASS_MIDI_FontFree(font));
}

TEST_F(FontsTest, AUtf16PathLoadsWithTheUnicodeFlag) {
  const QString path = write(Sf2Builder("U").preset(0, "Sine", Waveform::Sine), QStringLiteral("n\u00E4me.sf2"));
  // The flag tells the engine that the pointer is to 16-bit characters; without it the path is
  // read as bytes, as load() passes it. The name holds a letter outside ASCII so that a wrong
  // conversion would miss the file.
  const HSOUNDFONT font = BASS_MIDI_FontInit(path.utf16(), BASS_UNICODE);
  EXPECT_NE(font, 0U);
  BASS_MIDI_FontFree(font);
}

struct BadFont {
  const char* name;
  QByteArray content;  // empty: the file is not created
  int error;
};

class FontRefusals : public FontsTest, public testing::WithParamInterface<BadFont> {};

TEST_P(FontRefusals, FailWithTheirCode) {
  const QString path = dir_.filePath(QString::fromUtf8(GetParam().name));
  if (!GetParam().content.isEmpty()) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(GetParam().content);
  }
  EXPECT_EQ(load(path), 0U);
  EXPECT_EQ(BASS_ErrorGetCode(), GetParam().error);
}

// The last row is a complete RIFF container whose size of 4 covers just the form type, so it is
// refused for being WAVE and not for being cut. Its length is given as 12 because the zero bytes
// would otherwise end the string early.
INSTANTIATE_TEST_SUITE_P(Table, FontRefusals,
                         testing::Values(BadFont{"missing.sf2", {}, BASS_ERROR_FILEOPEN},
                                         BadFont{"text.sf2", "not a soundfont at all", BASS_ERROR_FILEFORM},
                                         BadFont{"riff.sf2", QByteArray("RIFF\x04\x00\x00\x00WAVE", 12),
                                                 BASS_ERROR_FILEFORM}));

TEST_F(FontsTest, FreedAndUnknownHandlesAreRefused) {
  const HSOUNDFONT font = load(write(Sf2Builder("F").preset(0, "Sine", Waveform::Sine), QStringLiteral("f.sf2")));
  ASSERT_TRUE(BASS_MIDI_FontFree(font));
  EXPECT_FALSE(BASS_MIDI_FontFree(font));
  EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_HANDLE);
  BASS_MIDI_FONTINFO info{};
  // A freed handle is refused by the other font functions as well, with the same code as a second
  // free.
  EXPECT_FALSE(BASS_MIDI_FontGetInfo(font, &info));
  EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_HANDLE);
  EXPECT_FALSE(BASS_MIDI_FontFree(0));
}

TEST_F(FontsTest, TheDefaultListSkipsEmptyEntriesAndRefusesUnknownFonts) {
  const HSOUNDFONT font = load(write(Sf2Builder("F").preset(0, "Sine", Waveform::Sine), QStringLiteral("f.sf2")));
  // Font 0 marks an empty entry. It is dropped without failing the call, so two entries go in and
  // one remains.
  const BASS_MIDI_FONT list[] = {{0, 5, 0}, {font, -1, 0}};
  ASSERT_TRUE(BASS_MIDI_StreamSetFonts(0, list, 2));
  ASSERT_EQ(audio::defaultFontList().entries().size(), 1U);
  EXPECT_EQ(audio::defaultFontList().entries()[0].preset, -1);

  // This number stands for a handle that was not given out. Unlike 0, it makes the whole list
  // fail.
  const BASS_MIDI_FONT unknown[] = {{0x7FFFFFF0, -1, 0}};
  EXPECT_FALSE(BASS_MIDI_StreamSetFonts(0, unknown, 1));
  EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_HANDLE);
  EXPECT_EQ(audio::defaultFontList().entries().size(), 1U) << "a refused list changes nothing";

  // The list keeps its font alive after the handle is freed.
  BASS_MIDI_FontFree(font);
  // The entry holds the loaded font itself, not its handle, so its presets can still be read.
  EXPECT_FALSE(audio::defaultFontList().entries()[0].font->header.presets.empty());
  // The default list is shared by the whole process and this fixture has no clean-up of its own,
  // so the test empties it before the next one runs.
  audio::setDefaultFontList({});
}

}  // namespace
