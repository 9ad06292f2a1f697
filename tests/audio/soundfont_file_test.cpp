/*
 * Checks the SoundFont reader from both sides: what it reports for good fonts, and how it refuses
 * damaged ones. Good fonts are generated in memory, read from there or through a file, and
 * compared with what was put in. For the damaged ones a valid generated font is altered at a chunk
 * found by its tag, or cut short, and the reader has to name the failure. The last part turns to
 * the generator itself, letting FluidSynth play a generated font and sox measure the pitch, so
 * that the other tests rest on fonts another program accepts too.
 */
#include "platform/audio/soundfont_file.h"

#include "tests/support/midi_fixture.h"
#include "tests/support/sf2_fixture.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <ostream>
#include <string>

namespace audio {
// GoogleTest finds this by the argument's namespace, so it has to stand in audio and not in the
// unnamed namespace below. With it, a failed comparison shows bank, number and name instead of raw
// bytes.
void PrintTo(const SoundFontPreset& preset, std::ostream* out) {
  *out << "{bank " << preset.bank << ", preset " << preset.number << ", \"" << preset.name << "\"}";
}
}  // namespace audio

namespace {

using audio::readSoundFont;
using audio::readSoundFontFile;
using audio::SoundFontFailure;
using audio::SoundFontPreset;
using testing::ElementsAre;
using testing::HasSubstr;
using testing_support::Sf2Builder;
using testing_support::Waveform;

// 546 sample points of two bytes each, 1092 bytes for every sample the builder writes.
constexpr std::uint32_t kBytesPerGeneratedSample = (500 + 46) * 2;

// The shared good font: two melodic presets and three drum kits, five samples in all. The tables
// and counts below depend on this content, so a preset added here changes the expected sample size
// and preset list.
Sf2Builder testFontBuilder() {
  Sf2Builder builder("Test Font");
  builder.copyright("(c) Sondrel tests")
      .preset(0, "Sine", Waveform::Sine)
      .preset(1, "Square", Waveform::Square)
      .drumKit(0, "Standard", Waveform::Noise)
      .drumKit(8, "Room", Waveform::Saw)
      .drumKit(16, "Power", Waveform::Square);
  return builder;
}

// Returns true only when the file opened and took the full length, so a short write is not
// mistaken for a font that was cut on purpose.
bool writeFile(const QString& path, const std::string& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
         file.write(bytes.data(), static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size());
}

TEST(SoundFontFile, DescribesGeneratedFont) {
  const audio::SoundFontReadResult result = readSoundFont(testFontBuilder().bytes());
  ASSERT_TRUE(result.ok()) << result.error().message;
  const audio::SoundFontHeader& header = result.header();
  EXPECT_EQ(header.name, "Test Font");
  EXPECT_EQ(header.copyright, "(c) Sondrel tests");
  // Drum kits appear in bank 128, with the kit number as the preset number.
  EXPECT_THAT(header.presets, ElementsAre(SoundFontPreset{0, 0, "Sine"}, SoundFontPreset{0, 1, "Square"},
                                          SoundFontPreset{128, 0, "Standard"}, SoundFontPreset{128, 8, "Room"},
                                          SoundFontPreset{128, 16, "Power"}));
  // Five samples of 1092 bytes give 5460.
  EXPECT_EQ(header.sampleDataBytes, 5 * kBytesPerGeneratedSample);
}

TEST(SoundFontFile, FindsPresetsByBankAndNumber) {
  const audio::SoundFontReadResult result = readSoundFont(testFontBuilder().bytes());
  ASSERT_TRUE(result.ok()) << result.error().message;
  const audio::SoundFontPreset* room = result.header().findPreset(128, 8);
  ASSERT_NE(room, nullptr);
  EXPECT_EQ(room->name, "Room");
  // Number 8 exists only in bank 128 and number 1 only in bank 0, so these two lookups fail unless
  // bank and number are matched together.
  EXPECT_EQ(result.header().findPreset(0, 8), nullptr);
  EXPECT_EQ(result.header().findPreset(128, 1), nullptr);
}

TEST(SoundFontFile, KeepsNamesAsRawBytesUpToTheFirstNul) {
  // Twenty bytes fill the format's name field completely and leave no room for a closing zero, so
  // the reader has to stop at the field's end by itself.
  const std::string twentyBytes = "ABCDEFGHIJKLMNOPQRST";
  // The lengths 14 and 6 are passed because the strings have a zero byte inside. Of the 14 bytes
  // the first nine are the name, then come the zero and the four of "tail", which must not show
  // up.
  const audio::SoundFontReadResult result = readSoundFont(Sf2Builder(std::string("Caf\xE9 \x80uro\0tail", 14))
                                                              .preset(5, twentyBytes, Waveform::Sine)
                                                              .preset(6, std::string("Pi\0ano", 6), Waveform::Saw)
                                                              .bytes());
  ASSERT_TRUE(result.ok()) << result.error().message;
  EXPECT_EQ(result.header().name, "Caf\xE9 \x80uro");
  EXPECT_EQ(result.header().copyright, "");
  EXPECT_THAT(result.header().presets,
              ElementsAre(SoundFontPreset{0, 5, twentyBytes}, SoundFontPreset{0, 6, "Pi"}));
}

// Reading from a file and reading from memory must give equal headers, since the damage tests
// below mostly use the memory form.
TEST(SoundFontFile, ReadsTheSameFromAFile) {
  QTemporaryDir dir;
  const QString path = dir.filePath("test.sf2");
  ASSERT_TRUE(testFontBuilder().writeTo(path));
  const audio::SoundFontReadResult fromFile = readSoundFontFile(path);
  ASSERT_TRUE(fromFile.ok()) << fromFile.error().message;
  const audio::SoundFontReadResult fromMemory = readSoundFont(testFontBuilder().bytes());
  EXPECT_EQ(fromFile.header().name, fromMemory.header().name);
  EXPECT_EQ(fromFile.header().copyright, fromMemory.header().copyright);
  EXPECT_EQ(fromFile.header().presets, fromMemory.header().presets);
  EXPECT_EQ(fromFile.header().sampleDataBytes, fromMemory.header().sampleDataBytes);
}

TEST(SoundFontFile, DescribesTheInstalledGeneralMidiFont) {
  const QString path = "/usr/share/sounds/sf2/TimGM6mb.sf2";
  if (!QFile::exists(path)) GTEST_SKIP() << "timgm6mb-soundfont is not installed";
  const audio::SoundFontReadResult result = readSoundFontFile(path);
  ASSERT_TRUE(result.ok()) << result.error().message;
  const audio::SoundFontHeader& header = result.header();
  EXPECT_EQ(header.name, "TimGM6mb1.sf2");
  EXPECT_EQ(header.presets.size(), 136U);
  EXPECT_EQ(header.sampleDataBytes, 5764336U);
  ASSERT_NE(header.findPreset(0, 0), nullptr);
  EXPECT_EQ(header.findPreset(0, 0)->name, "Piano 1");
  ASSERT_NE(header.findPreset(0, 127), nullptr);
  EXPECT_EQ(header.findPreset(0, 127)->name, "Gun Shot");
  // The kit numbers are gathered and sorted first, so the check does not depend on the order in
  // which the font stores them.
  std::vector<std::uint16_t> kits;
  for (const SoundFontPreset& preset : header.presets) {
    if (preset.bank == 128) kits.push_back(preset.number);
  }
  std::sort(kits.begin(), kits.end());
  EXPECT_THAT(kits, ElementsAre(0, 8, 16, 24, 25, 32, 40, 48));
  ASSERT_NE(header.findPreset(128, 25), nullptr);
  EXPECT_EQ(header.findPreset(128, 25)->name, "TR 808");
}

TEST(SoundFontFile, ReportsFilesThatCannotBeOpened) {
  QTemporaryDir dir;
  // The second path is an existing folder. It has to be reported as impossible to open, like the
  // missing file, and not as a bad font.
  for (const QString& path : {dir.filePath("missing.sf2"), dir.path()}) {
    const audio::SoundFontReadResult result = readSoundFontFile(path);
    ASSERT_FALSE(result.ok()) << path.toStdString();
    EXPECT_EQ(result.error().failure, SoundFontFailure::CannotOpen) << path.toStdString();
  }
}

// Damaging a valid font in place.

std::size_t offsetOf(const std::string& bytes, std::string_view tag) {
  // Finds the first place where the tag's bytes occur, so a tag must not also turn up earlier in a
  // name or in the sample data. A missing tag is recorded as a failure here, but the caller still
  // gets npos back.
  const std::size_t at = bytes.find(tag);
  EXPECT_NE(at, std::string::npos) << tag;
  return at;
}

void putU32(std::string& bytes, std::size_t at, std::uint32_t value) {
  // RIFF stores numbers with the lowest byte first: 0x0000012C is written as 2C 01 00 00. Writing
  // past the end throws, because at() checks the position.
  for (int shift = 0; shift < 32; shift += 8) bytes.at(at++) = static_cast<char>((value >> shift) & 0xFF);
}

std::uint32_t u32At(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  // The cast to unsigned char matters where char is signed: a byte such as F0 would otherwise
  // widen to a negative number and set the higher bits.
  for (int shift = 0; shift < 32; shift += 8) value |= std::uint32_t{static_cast<unsigned char>(bytes.at(at++))} << shift;
  return value;
}

void rename(std::string& bytes, std::string_view from, std::string_view to) {
  // Overwrites as many bytes as the new tag has. Both tags need the same length, or part of the
  // old one would remain or the data after it be overwritten.
  bytes.replace(offsetOf(bytes, from), to.size(), to);
}

// The size field of a chunk, found by its tag; a list is found by its list type.
std::size_t sizeFieldOf(const std::string& bytes, std::string_view tag) {
  const std::size_t at = offsetOf(bytes, tag);
  const bool isListType = tag == "INFO" || tag == "sdta" || tag == "pdta";
  // A list is stored as LIST, size, type, so its size lies 4 bytes before the type that was found.
  // Any other chunk is tag, size, data, with the size 4 bytes after the start of the tag. RIFF
  // counts as the second kind: tag at 0, size at 4.
  return isListType ? at - 4 : at + 4;
}

// Changes only the number in the size field. The data stays as long as it was, and that
// contradiction is the damage.
void resize(std::string& bytes, std::string_view tag, std::uint32_t size) { putU32(bytes, sizeFieldOf(bytes, tag), size); }

void grow(std::string& bytes, std::string_view tag, std::int64_t by) {
  const std::size_t field = sizeFieldOf(bytes, tag);
  // The sum is made in 64 bits, so a negative step works: 100 with -2 becomes 98 before it is
  // narrowed again.
  putU32(bytes, field, static_cast<std::uint32_t>(u32At(bytes, field) + by));
}

// Cuts the font after length bytes; with a consistent RIFF header when fixRiffSize is set,
// so the cut is found deeper inside.
std::vector<char> cut(const std::string& font, std::size_t length, bool fixRiffSize) {
  std::string kept = font.substr(0, length);
  // The RIFF size leaves out its own 8 byte header, so a font cut to 100 bytes gets 92. Below 8
  // bytes there is no complete size field to correct.
  if (fixRiffSize && length >= 8) putU32(kept, 4, static_cast<std::uint32_t>(length - 8));
  // An exactly sized heap block, so the address sanitizer sees any read past the end.
  return std::vector<char>(kept.begin(), kept.end());
}

// One way to spoil the good font. The damage text also becomes part of the test's name, so it has
// to differ between rows even after its punctuation is replaced.
struct BrokenFont {
  const char* damage;
  std::function<void(std::string&)> apply;
  const char* reported;  // part of the error message
};

// Without this, GoogleTest would print the raw bytes of the structure, function object included,
// when a row fails.
void PrintTo(const BrokenFont& font, std::ostream* out) { *out << font.damage; }

class BrokenSoundFont : public testing::TestWithParam<BrokenFont> {};

TEST_P(BrokenSoundFont, IsReportedAsNotASoundFont) {
  std::string bytes = testFontBuilder().bytes();
  GetParam().apply(bytes);
  // Copied into a block of just this size, for the same reason as in cut(): a string may own spare
  // room behind its end, which would hide a read past it.
  const std::vector<char> exact(bytes.begin(), bytes.end());
  const audio::SoundFontReadResult result = readSoundFont(std::string_view(exact.data(), exact.size()));
  ASSERT_FALSE(result.ok());
  EXPECT_EQ(result.error().failure, SoundFontFailure::NotSoundFont);
  // Checking a part of the message shows that the reader stopped at the intended damage and not at
  // some other one further on.
  EXPECT_THAT(result.error().message, HasSubstr(GetParam().reported));
}

// The rows go roughly in file order: RIFF header, INFO, sdta, pdta. Offset 12 is the first LIST
// tag, after the RIFF tag, size and form type. Shrinking INFO by 2 makes its last sub-chunk, ICOP,
// stick out of the list. A pdta size of 4 covers only the list type, so no room is left for phdr.
// The sizes near the 32-bit limit check that adding them to a position does not wrap round and
// pass as small.
INSTANTIATE_TEST_SUITE_P(
    Damages, BrokenSoundFont,
    testing::Values(
        BrokenFont{"empty", [](std::string& b) { b.clear(); }, "end of the file"},
        BrokenFont{"RIFF tag", [](std::string& b) { b.replace(0, 4, "RIFX"); }, "not a RIFF file"},
        BrokenFont{"form type", [](std::string& b) { rename(b, "sfbk", "sfbx"); }, "'sfbk'"},
        BrokenFont{"RIFF size past the file", [](std::string& b) { grow(b, "RIFF", 2); }, "'RIFF'"},
        BrokenFont{"RIFF size short of the file", [](std::string& b) { grow(b, "RIFF", -2); }, "longer than"},
        BrokenFont{"RIFF without form type", [](std::string& b) { resize(b, "RIFF", 2); }, "'sfbk'"},
        BrokenFont{"INFO list tag", [](std::string& b) { b.replace(12, 4, "LIZT"); }, "'LIZT'"},
        BrokenFont{"INFO list type", [](std::string& b) { rename(b, "INFO", "INFX"); }, "'INFX'"},
        BrokenFont{"INFO size past RIFF", [](std::string& b) { resize(b, "INFO", 0xFFFFFFF0); }, "RIFF"},
        BrokenFont{"INFO size cuts a sub-chunk", [](std::string& b) { grow(b, "INFO", -2); }, "'ICOP'"},
        BrokenFont{"ifil size", [](std::string& b) { resize(b, "ifil", 2); }, "'ifil'"},
        BrokenFont{"version 1", [](std::string& b) { b.at(offsetOf(b, "ifil") + 8) = 1; }, "version 1.1"},
        BrokenFont{"INAM too long",
                   [](std::string& b) { b = Sf2Builder(std::string(300, 'x')).preset(0, "P", Waveform::Sine).bytes(); },
                   "'INAM'"},
        BrokenFont{"INAM size odd", [](std::string& b) { grow(b, "INAM", -1); }, "odd size"},
        BrokenFont{"unknown INFO chunk", [](std::string& b) { rename(b, "isng", "ixng"); }, "'ixng'"},
        BrokenFont{"sdta list type", [](std::string& b) { rename(b, "sdta", "sdtx"); }, "'sdta'"},
        BrokenFont{"smpl tag", [](std::string& b) { rename(b, "smpl", "smpx"); }, "'smpx'"},
        BrokenFont{"smpl size past sdta", [](std::string& b) { grow(b, "smpl", 2); }, "'smpl'"},
        BrokenFont{"pdta list type", [](std::string& b) { rename(b, "pdta", "pdtx"); }, "'pdta'"},
        BrokenFont{"phdr tag", [](std::string& b) { rename(b, "phdr", "pbag"); }, "expected 'phdr'"},
        BrokenFont{"phdr size not whole records", [](std::string& b) { grow(b, "phdr", -2); }, "multiple of 38"},
        BrokenFont{"phdr without records", [](std::string& b) { resize(b, "phdr", 0); }, "terminal"},
        BrokenFont{"pbag size odd", [](std::string& b) { grow(b, "pbag", -1); }, "multiple of 4"},
        BrokenFont{"imod size not whole records", [](std::string& b) { grow(b, "imod", -4); }, "multiple of 10"},
        BrokenFont{"shdr missing", [](std::string& b) { rename(b, "shdr", "shdx"); }, "expected 'shdr'"},
        BrokenFont{"shdr size not whole records", [](std::string& b) { grow(b, "shdr", -2); }, "multiple of 46"},
        BrokenFont{"igen size overflows", [](std::string& b) { resize(b, "igen", 0xFFFFFFFF); }, "'igen'"},
        BrokenFont{"pdta ends early", [](std::string& b) { resize(b, "pdta", 4); }, "ends before 'phdr'"}),
    [](const testing::TestParamInfo<BrokenFont>& damaged) {
      // GoogleTest accepts only letters, digits and underscores in these names, so "RIFF size past
      // the file" becomes "RIFF_size_past_the_file".
      std::string name = damaged.param.damage;
      for (char& c : name) {
        // The cast is needed because isalnum is undefined for negative values other than EOF.
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      }
      return name;
    });

TEST(SoundFontFile, RejectsTheFontCutAtAnyLength) {
  const std::string font = testFontBuilder().bytes();
  // With the old RIFF size the cut already contradicts the header. With the corrected size the
  // header agrees with the length, and the missing part has to be noticed in the chunks further
  // in.
  for (const bool fixRiffSize : {false, true}) {
    // The lengths that were wrongly accepted are gathered, so one failure lists them together
    // instead of stopping at the first.
    std::vector<std::size_t> accepted;
    // The full length is left out on purpose, as that is the valid font.
    for (std::size_t length = 0; length < font.size(); ++length) {
      const std::vector<char> bytes = cut(font, length, fixRiffSize);
      if (readSoundFont(std::string_view(bytes.data(), bytes.size())).ok()) accepted.push_back(length);
    }
    EXPECT_THAT(accepted, testing::IsEmpty()) << "RIFF size fixed: " << fixRiffSize;
  }
}

TEST(SoundFontFile, RejectsCutFilesReadWithSeeks) {
  const std::string font = testFontBuilder().bytes();
  QTemporaryDir dir;
  const QString path = dir.filePath("cut.sf2");
  // The four cuts fall in the RIFF header, at half the font, inside the preset records and one
  // byte before the end. The third keeps the 8 byte phdr header and 12 bytes of its first 38 byte
  // record. At length 6 the size field is itself incomplete, so cut() leaves it as it is.
  for (const std::size_t length : {std::size_t{6}, font.size() / 2, offsetOf(font, "phdr") + 20, font.size() - 1}) {
    const std::vector<char> bytes = cut(font, length, true);
    ASSERT_TRUE(writeFile(path, std::string(bytes.begin(), bytes.end())));
    const audio::SoundFontReadResult result = readSoundFontFile(path);
    ASSERT_FALSE(result.ok()) << length;
    // The file opens well, so the failure has to be the one for bad content and not CannotOpen.
    EXPECT_EQ(result.error().failure, SoundFontFailure::NotSoundFont) << length;
  }
}

// The generated fonts are real ones: FluidSynth plays each preset and drum kit, sustaining at the
// pitch its waveform promises.

constexpr std::uint8_t kNote = 69;

// Note kNote held for one second each with program 0 and program 1 on channel 0, then with
// drum kit 8 on channel 9 (480 ticks per quarter note at the default tempo: 960 per second).
QString saveThreeNoteSong(const QString& path) {
  // Two quarter notes of 480 ticks at the default 120 bpm. The notes thus start at 0, 1 and 2
  // seconds, which the pitch test below relies on.
  constexpr std::uint32_t kSecond = 960;
  return testing_support::MidiFixture(480, 0)
      .track()
      .programChange(0, 0).noteOn(0, kNote, 100).after(kSecond).noteOff(0, kNote)
      .programChange(0, 1).noteOn(0, kNote, 100).after(kSecond).noteOff(0, kNote)
      .programChange(9, 8).noteOn(9, kNote, 100).after(kSecond).noteOff(9, kNote)
      .save(path);
}

// Runs an outside tool to its end and returns what it printed on both streams.
QString run(const QString& program, const QStringList& arguments) {
  QProcess process;
  // sox's stat writes its figures on standard error, so both streams have to be merged for
  // statValue to find them.
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.start(program, arguments);
  // Waits up to a minute. A tool that cannot be started or takes longer fails the check below, but
  // the output so far is still returned.
  const bool finished = process.waitForFinished(60000);
  const QString output = QString::fromUtf8(process.readAll());
  EXPECT_TRUE(finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
      << program.toStdString() << " failed: " << process.errorString().toStdString() << "\n" << output.toStdString();
  return output;
}

double statValue(const QString& statOutput, const QString& label) {
  // The label is used as a pattern, so callers can write \s+ for the varying gaps in sox's table.
  // If nothing matches, the test is marked as failed and the value returned is 0.
  const QRegularExpressionMatch match =
      QRegularExpression(label + R"(:\s*(-?[0-9.]+))").match(statOutput);
  EXPECT_TRUE(match.hasMatch()) << label.toStdString() << " missing in:\n" << statOutput.toStdString();
  return match.captured(1).toDouble();
}

TEST(Sf2Fixture, FluidSynthPlaysEachPresetAtItsOwnPitch) {
  QTemporaryDir dir;
  const QString font = dir.filePath("font.sf2");
  const QString song = saveThreeNoteSong(dir.filePath("song.mid"));
  const QString wave = dir.filePath("out.wav");
  ASSERT_TRUE(Sf2Builder("Fixture Font")
                  .preset(0, "Sine", Waveform::Sine)
                  .preset(1, "Square", Waveform::Square)
                  .drumKit(8, "Room", Waveform::Saw)
                  .writeTo(font));

  // Reverb and chorus off, so no note rings into the next one's second.
  const QString log = run("fluidsynth", {"-ni", "-R", "0", "-C", "0", "-F", wave, "-r", "44100", font, song});
  // Refused fonts are only logged, and FluidSynth then falls back on the system's default font.
  EXPECT_FALSE(log.contains("error", Qt::CaseInsensitive)) << log.toStdString();
  ASSERT_TRUE(QFile::exists(wave));

  // The start times follow the order of the notes in saveThreeNoteSong, and the waveforms that of
  // the programs it selects. A change to one needs the same change in the others.
  const struct {
    double startSeconds;
    Waveform waveform;
  } notes[] = {{0.0, Waveform::Sine}, {1.0, Waveform::Square}, {2.0, Waveform::Saw}};
  for (const auto& played : notes) {
    SCOPED_TRACE("note at " + std::to_string(played.startSeconds) + " s");
    // The middle of the held note (past the attack, before the release), low-passed between the
    // fundamental and the second harmonic: what remains is a sine at the note's pitch.
    const double expectedHz = testing_support::sf2PitchHz(played.waveform, kNote);
    // Listens to the left channel from 0.2 to 0.7 seconds into the note. The negative frequency
    // makes sinc a low-pass filter: for a pitch of 440 Hz it cuts at 660, with a transition 110
    // wide, well short of the harmonic at 880.
    const QString stat = run("sox", {wave, "-n", "remix", "1", "trim", QString::number(played.startSeconds + 0.2), "0.5",
                                     "sinc", "-t", QString::number(expectedHz / 4), QString::number(-1.5 * expectedHz),
                                     "stat"});
    // Makes sure there is sound at all, because a frequency estimated from silence would say
    // nothing about the note.
    EXPECT_GT(statValue(stat, "RMS\\s+amplitude"), 0.01);
    // Two percent either way, about 9 Hz at 440, is less than half a semitone, so a note one key
    // off would fail.
    EXPECT_NEAR(statValue(stat, "Rough\\s+frequency"), expectedHz, expectedHz * 0.02);
  }
}

}  // namespace
