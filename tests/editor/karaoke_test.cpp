// Karaoke-to-MIDI conversion: "KarToMid" through the real converter, checked with python3-mido
// on the saved file; the converter "m" on a real karaoke file; and every way a conversion can
// fail, with stand-in converters the program folder is pointed at.

#include "tests/editor/editor_fixture.h"
#include "tests/smf/test_names.h"
#include "tests/support/file_dialog_typing.h"
#include "tests/support/outside_tools.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

namespace editor_testing {
namespace {

using testing_support::MidiFixture;

const QString kTitle = QStringLiteral("Morvane");
constexpr const char* kGmFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";
const QString kFixedLyric = QStringLiteral("Converted to MIDI by Partivo");

// Every message of every track as "absolute-tick repr", the tracks merged in time order (ties in
// track order), as mido reads the file.
QStringList midoTimeline(const QString& path) {
  const QString script = QStringLiteral(
      "import sys, mido\n"
      "rows = []\n"
      "for number, track in enumerate(mido.MidiFile(sys.argv[1]).tracks):\n"
      "    tick = 0\n"
      "    for position, message in enumerate(track):\n"
      "        tick += message.time\n"
      "        rows.append((tick, number, position, repr(message.copy(time=0))))\n"
      "for tick, number, position, text in sorted(rows):\n"
      "    print(tick, text)\n");
  return QString::fromUtf8(testing_support::runPython(script, {path})).split(u'\n', Qt::SkipEmptyParts);
}

QStringList withoutEndOfTrack(QStringList lines) {
  lines.removeIf([](const QString& line) { return line.contains(QStringLiteral("'end_of_track'")); });
  return lines;
}

void writeBytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
  ASSERT_EQ(file.write(bytes), bytes.size());
}

class KarToMid : public EditorTest {
 protected:
  void SetUp() override { window(); }

  QString converterPath() const { return folder_.file(QStringLiteral("m")); }

  void installRealConverter() { ASSERT_TRUE(QFile::link(QStringLiteral(KARAOKE_CONVERTER), converterPath())); }

  // A stand-in converter: a shell script given INPUT and OUTPUT as $1 and $2.
  void installStandIn(const QString& body) {
    writeBytes(converterPath(), ("#!/bin/sh\n" + body + "\n").toUtf8());
    QFile::setPermissions(converterPath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }

  void pressKarToMid() { QTest::mouseClick(window().CmdConvert, Qt::LeftButton); }

  // Chooses the karaoke file, confirms, saves as saveAs and declines to go on; returns the saved path.
  QString convert(const QString& karaoke, const QString& saveAs) {
    dialogs_->answerFile(karaoke).answerMessage(forms::vbYes).answerFile(saveAs).answerMessage(forms::vbNo);
    pressKarToMid();
    return saveAs;
  }

  QStringList shownTexts() const {
    QStringList texts;
    for (const auto& message : dialogs_->messages()) texts << message.text;
    return texts;
  }

  QStringList midiFilesIn(const QString& folder) const {
    return QDir(folder).entryList({QStringLiteral("*.mid")}, QDir::Files);
  }
};

// ---- Through the real converter ----

TEST_F(KarToMid, WordsBecomeLyricsWithLineBreaksAndEveryEventKeepsItsTime) {
  installRealConverter();
  const QString karaoke = MidiFixture(96)
                              .track().tempo(500000).at(10).noteOn(0, 60, 90).at(250).noteOff(0, 60)
                              .track().at(20).text("Song").at(30).text("Title").at(100).text("\\Hel")
                              .at(200).text("lo ").at(300).text("/world")
                              .save(folder_.file(QStringLiteral("My Song.kar")));
  ASSERT_TRUE(QDir(folder_.path()).mkpath(QStringLiteral("out")));
  const QString saved = folder_.file(QStringLiteral("out/My Song.mid"));
  dialogs_->answerFile(karaoke).answerMessage(forms::vbYes).answerFile(saved);
  dialogs_->answerMessage(forms::vbYes).answerMessage();
  pressKarToMid();

  EXPECT_EQ(dialogs_->fileRequests().back().title, QStringLiteral("Save MIDI File As"));
  EXPECT_EQ(dialogs_->fileRequests().back().fileName, QStringLiteral("My Song.mid"));
  EXPECT_EQ(dialogs_->fileRequests().back().flags, forms::OFN_OVERWRITEPROMPT);
  EXPECT_EQ(shownTexts().mid(shownTexts().size() - 3),
            (QStringList{QStringLiteral("Confermi"), QStringLiteral("Fatto, Continuo?"), QStringLiteral("FINE!")}));
  // The song's first text is no header line: the fixed text comes before it at the start.
  const QStringList expected{
      QStringLiteral("0 MetaMessage('lyrics', text='%1', time=0)").arg(kFixedLyric),
      QStringLiteral("0 MetaMessage('set_tempo', tempo=500000, time=0)"),
      QStringLiteral("10 Message('note_on', channel=0, note=60, velocity=90, time=0)"),
      QStringLiteral("20 MetaMessage('text', text='Song', time=0)"),
      QStringLiteral("30 MetaMessage('text', text='Title', time=0)"),
      QStringLiteral("100 MetaMessage('lyrics', text='Hel', time=0)"),
      QStringLiteral("200 MetaMessage('lyrics', text='lo ', time=0)"),
      QStringLiteral("250 Message('note_off', channel=0, note=60, velocity=0, time=0)"),
      QStringLiteral("250 MetaMessage('lyrics', text='\\r', time=0)"),
      QStringLiteral("300 MetaMessage('lyrics', text='world', time=0)"),
      QStringLiteral("300 MetaMessage('end_of_track', time=0)"),
  };
  EXPECT_EQ(midoTimeline(saved), expected);
  EXPECT_TRUE(window().Midifile1.TrackCount() == 0) << "no document stays open after a conversion";
}

// Only a header line ("@" and a tag) gives way to the fixed text, which then takes its place and
// gives its delta to the next event; before a first text that is a word the fixed text is added at
// the start, and every word keeps its tick.
TEST_F(KarToMid, TheFixedTextReplacesAHeaderLineButNeverAWord) {
  installRealConverter();
  const struct {
    const char* name;
    MidiFixture song;
    QStringList expected;
  } cases[] = {
      {"words from the first tick",
       MidiFixture(96).track().tempo(500000).noteOn(0, 60, 90).at(400).noteOff(0, 60)
           .track().text("\\Twin").at(96).text("kle ").at(192).text("/lit").at(288).text("tle"),
       {QStringLiteral("0 MetaMessage('lyrics', text='%1', time=0)").arg(kFixedLyric),
        QStringLiteral("0 MetaMessage('set_tempo', tempo=500000, time=0)"),
        QStringLiteral("0 Message('note_on', channel=0, note=60, velocity=90, time=0)"),
        QStringLiteral("0 MetaMessage('lyrics', text='Twin', time=0)"),
        QStringLiteral("96 MetaMessage('lyrics', text='kle ', time=0)"),
        QStringLiteral("96 MetaMessage('lyrics', text='\\r', time=0)"),
        QStringLiteral("192 MetaMessage('lyrics', text='lit', time=0)"),
        QStringLiteral("288 MetaMessage('lyrics', text='tle', time=0)"),
        QStringLiteral("400 Message('note_off', channel=0, note=60, velocity=0, time=0)"),
        QStringLiteral("400 MetaMessage('end_of_track', time=0)")}},
      {"a first word late in the song",
       MidiFixture(96).track().tempo(500000).at(10).noteOn(0, 60, 90).at(250).noteOff(0, 60)
           .track().at(50).text("\\Hel").at(100).text("lo"),
       {QStringLiteral("0 MetaMessage('lyrics', text='%1', time=0)").arg(kFixedLyric),
        QStringLiteral("0 MetaMessage('set_tempo', tempo=500000, time=0)"),
        QStringLiteral("10 Message('note_on', channel=0, note=60, velocity=90, time=0)"),
        QStringLiteral("50 MetaMessage('lyrics', text='Hel', time=0)"),
        QStringLiteral("100 MetaMessage('lyrics', text='lo', time=0)"),
        QStringLiteral("250 Message('note_off', channel=0, note=60, velocity=0, time=0)"),
        QStringLiteral("250 MetaMessage('end_of_track', time=0)")}},
      {"header lines before the words",
       MidiFixture(96).track().tempo(500000).at(10).noteOn(0, 60, 90).at(250).noteOff(0, 60)
           .track().at(20).text("@KMIDI KARAOKE FILE").at(30).text("@LENGL").at(100).text("\\Hel").at(200).text("lo"),
       {QStringLiteral("0 MetaMessage('set_tempo', tempo=500000, time=0)"),
        QStringLiteral("10 Message('note_on', channel=0, note=60, velocity=90, time=0)"),
        QStringLiteral("10 MetaMessage('lyrics', text='%1', time=0)").arg(kFixedLyric),
        QStringLiteral("30 MetaMessage('text', text='@LENGL', time=0)"),
        QStringLiteral("100 MetaMessage('lyrics', text='Hel', time=0)"),
        QStringLiteral("200 MetaMessage('lyrics', text='lo', time=0)"),
        QStringLiteral("250 Message('note_off', channel=0, note=60, velocity=0, time=0)"),
        QStringLiteral("250 MetaMessage('end_of_track', time=0)")}},
  };
  int number = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString name = QStringLiteral("song%1").arg(++number);
    const QString saved = convert(c.song.save(folder_.file(name + QStringLiteral(".kar"))),
                                  folder_.file(name + QStringLiteral(".mid")));
    EXPECT_EQ(midoTimeline(saved).join(u'\n').toStdString(), c.expected.join(u'\n').toStdString());
  }
}

TEST_F(KarToMid, CopyrightLinesAndLineMarksBeforeTheWordsStayTexts) {
  installRealConverter();
  const QString karaoke = MidiFixture(96)
                              .track().text("@KMIDI KARAOKE FILE").at(10).text("/early").at(20).text("\\Hel")
                              .at(30).text("(c) 2002").at(40).text("(C) 2002").at(50).text("/Caf\xc3\xa9")
                              .at(60).text("\\Ol\xe9")
                              .save(folder_.file(QStringLiteral("marks.kar")));
  const QString saved = convert(karaoke, folder_.file(QStringLiteral("marks")));

  const QStringList expected{
      QStringLiteral("0 MetaMessage('lyrics', text='%1', time=0)").arg(kFixedLyric),
      QStringLiteral("10 MetaMessage('text', text='/early', time=0)"),
      QStringLiteral("20 MetaMessage('lyrics', text='Hel', time=0)"),
      QStringLiteral("30 MetaMessage('text', text='(c) 2002', time=0)"),
      QStringLiteral("40 MetaMessage('lyrics', text='(C) 2002', time=0)"),
      QStringLiteral("40 MetaMessage('lyrics', text='\\r', time=0)"),
      // mido reads text as Latin-1: the UTF-8 word keeps its two bytes, the Windows-1252 one its one.
      QStringLiteral("50 MetaMessage('lyrics', text='Caf\u00c3\u00a9', time=0)"),
      QStringLiteral("50 MetaMessage('lyrics', text='\\r', time=0)"),
      QStringLiteral("60 MetaMessage('lyrics', text='Ol\u00e9', time=0)"),
      QStringLiteral("60 MetaMessage('end_of_track', time=0)"),
  };
  EXPECT_EQ(midoTimeline(saved + QStringLiteral(".mid")), expected) << "\".mid\" is added to the chosen name";
}

struct KeptWord {
  const char* read;   // the text event's bytes
  const char* lyric;  // the lyric's bytes: the same less the leading mark
};

TEST_F(KarToMid, EveryWordKeepsItsBytesInTheEncodingItWasReadIn) {
  installRealConverter();
  const KeptWord words[] = {
      {"\\\u041f\u0440\u0438\u0432\u0435\u0442", "\u041f\u0440\u0438\u0432\u0435\u0442"},  // Cyrillic, UTF-8
      {"\u043c\u0438\u0440 ", "\u043c\u0438\u0440 "},
      {"/\u0142\u00f3d\u017a ", "\u0142\u00f3d\u017a "},  // Polish
      {"\u017c\u00f3\u0142w", "\u017c\u00f3\u0142w"},
      {"/\u039a\u03b1\u03bb\u03b7\u03bc\u03ad\u03c1\u03b1", "\u039a\u03b1\u03bb\u03b7\u03bc\u03ad\u03c1\u03b1"},  // Greek
      {"\\Ol\xe9 \x80", "Ol\xe9 \x80"},                    // Windows-1252
      {"/\x81\x8d\x8f\x90\x9d", "\x81\x8d\x8f\x90\x9d"},  // the bytes Windows-1252 leaves undefined
  };
  MidiFixture song(96);
  song.track().text("@T");
  int tick = 0;
  for (const KeptWord& word : words) song.at(tick += 10).text(word.read);
  const QString saved =
      convert(song.save(folder_.file(QStringLiteral("words.kar"))), folder_.file(QStringLiteral("words.mid")));

  QStringList expected;
  for (const KeptWord& word : words) expected << QString::fromLatin1(QByteArray(word.lyric).toHex());
  // mido reads text as Latin-1, one character a byte.
  const QByteArray lyrics = testing_support::runPython(
      QStringLiteral("import sys, mido\n"
                     "for m in mido.MidiFile(sys.argv[1]).tracks[0]:\n"
                     "    if m.type == 'lyrics' and m.text not in ('\\r', sys.argv[2]):\n"
                     "        print(m.text.encode('latin-1').hex())\n"),
      {saved, kFixedLyric});
  EXPECT_EQ(QString::fromLatin1(lyrics).split(u'\n', Qt::SkipEmptyParts), expected);
}

TEST_F(KarToMid, AFormat0KaraokeFileIsNoticedAndConvertedAllTheSame) {
  installRealConverter();
  const QString karaoke =
      MidiFixture(96, 0).track().text("@T").at(96).text("\\La").save(folder_.file(QStringLiteral("zero.kar")));
  dialogs_->answerFile(karaoke).answerMessage(forms::vbYes).answerMessage();
  dialogs_->answerFile(folder_.file(QStringLiteral("zero.mid"))).answerMessage(forms::vbNo);
  pressKarToMid();
  EXPECT_TRUE(shownTexts().contains(QStringLiteral("File di formato 0")));
  EXPECT_EQ(dialogs_->messages().at(1).title, kTitle);
  EXPECT_TRUE(QFile::exists(folder_.file(QStringLiteral("zero.mid"))));
}

TEST_F(KarToMid, TwinkleConvertsWithEveryWordAsALyricAtTheKaraokeFilesTime) {
  installRealConverter();
  const QString karaoke = testing_support::copyTestData(QStringLiteral("twinkle.kar"), folder_.path());
  const QString saved = convert(karaoke, folder_.file(QStringLiteral("twinkle.mid")));

  // Every word after the first paragraph mark comes back as a lyric at its tick, its mark dropped.
  QStringList words;
  bool started = false;
  for (const QString& line : midoTimeline(karaoke)) {
    static const QRegularExpression text(QStringLiteral("^(\\d+) MetaMessage\\('text', text='(.*)', time=0\\)$"));
    const QRegularExpressionMatch match = text.match(line);
    if (!match.hasMatch()) continue;
    QString word = match.captured(2);
    started = started || word.startsWith(QStringLiteral("\\\\"));
    if (!started) continue;
    word.remove(QRegularExpression(QStringLiteral("^(\\\\\\\\|/)")));
    words << QStringLiteral("%1 MetaMessage('lyrics', text='%2', time=0)").arg(match.captured(1), word);
  }
  ASSERT_GT(words.size(), 40);
  const QStringList converted = midoTimeline(saved);
  for (const QString& word : words) EXPECT_TRUE(converted.contains(word)) << word.toStdString();
  // And every note still sounds when it did.
  const auto notes = [](QStringList lines) {
    lines.removeIf([](const QString& line) { return !line.contains(QStringLiteral("Message('note_")); });
    return lines;
  };
  EXPECT_EQ(notes(converted), notes(midoTimeline(karaoke)));

  // The result plays in FluidSynth's own player, and opens and plays in the editor.
  const QString wave = folder_.file(QStringLiteral("twinkle.wav"));
  testing_support::runTool(QStringLiteral("fluidsynth"),
                           {QStringLiteral("-ni"), QStringLiteral("-F"), wave, QString::fromLatin1(kGmFont), saved});
  EXPECT_GT(testing_support::runTool(QStringLiteral("soxi"), {QStringLiteral("-D"), wave}).trimmed().toDouble(), 45.0);
  open(saved);
  ASSERT_TRUE(window().CmdPlay->isEnabled());
  QTest::mouseClick(window().CmdPlay, Qt::LeftButton);
  EXPECT_TRUE(window().IsPlaying);
  QTest::mouseClick(window().cmdStop, Qt::LeftButton);
}

// A name typed into the real "Save MIDI File As" dialog, in a folder holding twinkle.kar and the
// files of existing.
struct TypedSongName {
  const char* name;
  const char* existing;  // separated by ";"
  const char* typed;
  const char* written;
  bool asksToReplace;  // the dialog asks about written before replacing it
};

// The program's current folder while the object lives, the one before it afterwards.
class CurrentFolder {
 public:
  explicit CurrentFolder(const QString& path) : previous_(QDir::currentPath()) { QDir::setCurrent(path); }
  ~CurrentFolder() { QDir::setCurrent(previous_); }
  CurrentFolder(const CurrentFolder&) = delete;
  CurrentFolder& operator=(const CurrentFolder&) = delete;

 private:
  QString previous_;
};

class KarToMidSavedAs : public KarToMid, public testing::WithParamInterface<TypedSongName> {};

TEST_P(KarToMidSavedAs, TheDialogAsksAboutTheFileThatIsWritten) {
  const TypedSongName& c = GetParam();
  installRealConverter();
  const QString songs = folder_.file(QStringLiteral("songs"));
  ASSERT_TRUE(QDir().mkpath(songs));
  const QString karaoke = testing_support::copyTestData(QStringLiteral("twinkle.kar"), songs);
  const QByteArray karaokeBytes = testing_support::fileBytes(karaoke);
  QStringList files{QStringLiteral("twinkle.kar"), QString::fromLatin1(c.written)};
  for (const QString& existing : QString::fromLatin1(c.existing).split(u';', Qt::SkipEmptyParts)) {
    writeBytes(QDir(songs).filePath(existing), "an earlier song");
    files << existing;
  }
  // The Save dialog opens in the current folder, where the karaoke file was chosen.
  const CurrentFolder current(songs);
  QStringList questions;
  const QString typed = QString::fromLatin1(c.typed);
  dialogs_->answerFile(karaoke).answerMessage(forms::vbYes);
  dialogs_->showRealFileDialog([typed, &questions] {
    testing_support::typeIntoTheFileDialog(typed, [&questions] { testing_support::answerTheQuestionYes(questions); });
  });
  dialogs_->answerMessage(forms::vbNo);
  pressKarToMid();

  const QString written = QDir(songs).filePath(QString::fromLatin1(c.written));
  const QString asked = QStringLiteral("%1 already exists.\nDo you want to replace it?").arg(c.written);
  EXPECT_EQ(questions.join(u'|').toStdString(), c.asksToReplace ? asked.toStdString() : std::string());
  EXPECT_EQ(shownTexts().last(), QStringLiteral("Fatto, Continuo?"));
  const QString credit = QStringLiteral("0 MetaMessage('lyrics', text='%1', time=0)").arg(kFixedLyric);
  EXPECT_TRUE(midoTimeline(written).contains(credit)) << "the converted song is written";
  EXPECT_EQ(testing_support::fileBytes(karaoke), karaokeBytes) << "the karaoke file stays as it was";
  files.removeDuplicates();
  files.sort();
  EXPECT_EQ(QDir(songs).entryList(QDir::Files, QDir::Name).join(u' ').toStdString(), files.join(u' ').toStdString());
}

INSTANTIATE_TEST_SUITE_P(
    TypedNames, KarToMidSavedAs,
    testing::Values(
        TypedSongName{"KaraokeNameBesideItsMidiFile", "twinkle.kar.mid", "twinkle.kar", "twinkle.kar.mid", true},
        TypedSongName{"KaraokeNameAlone", "", "twinkle.kar", "twinkle.kar.mid", false},
        TypedSongName{"MidiName", "twinkle.mid", "twinkle.mid", "twinkle.mid", true},
        TypedSongName{"BareName", "twinkle_out.mid", "twinkle_out", "twinkle_out.mid", true}),
    smf_test::caseName<TypedSongName>);

TEST(KaraokeConverter, KeepsEveryEventOfARealKaraokeFileAtItsTimeInOneTrack) {
  QTemporaryDir folder;
  const QString karaoke = testing_support::testDataFile(QStringLiteral("twinkle.kar"));
  const QString output = folder.filePath(QStringLiteral("out.mid"));
  testing_support::runTool(QStringLiteral(KARAOKE_CONVERTER), {karaoke, output});

  const QByteArray type = testing_support::runPython(
      QStringLiteral("import sys, mido\nf = mido.MidiFile(sys.argv[1])\n"
                     "print(f.type, len(f.tracks), f.ticks_per_beat)\n"),
      {output});
  EXPECT_EQ(type.trimmed(), QByteArray("0 1 192"));
  // The same messages at the same ticks; only the tracks' several ends became one.
  QStringList before = withoutEndOfTrack(midoTimeline(karaoke));
  QStringList after = withoutEndOfTrack(midoTimeline(output));
  std::sort(before.begin(), before.end());
  std::sort(after.begin(), after.end());
  EXPECT_EQ(after, before);
}

TEST(KaraokeConverter, SaysWhyItCannotConvertAndWritesNothing) {
  QTemporaryDir folder;
  const QString notMidi = folder.filePath(QStringLiteral("words.kar"));
  writeBytes(notMidi, "Twinkle, twinkle, little star");
  const QString missing = folder.filePath(QStringLiteral("missing.kar"));
  const QString output = folder.filePath(QStringLiteral("out.mid"));
  const struct {
    const char* name;
    QString input;
    QString says;
  } cases[] = {
      {"not MIDI", notMidi, notMidi + QStringLiteral(" is not a Standard MIDI File: ")},
      {"missing", missing, QStringLiteral("cannot open ") + missing + QStringLiteral(": No such file or directory")},
      {"a folder", folder.path(), QStringLiteral("cannot read ") + folder.path() + QStringLiteral(": not a file")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QProcess m;
    m.start(QStringLiteral(KARAOKE_CONVERTER), {c.input, output});
    ASSERT_TRUE(m.waitForFinished());
    EXPECT_NE(m.exitCode(), 0);
    const QString said = QString::fromLocal8Bit(m.readAllStandardError());
    EXPECT_TRUE(said.startsWith(QStringLiteral("m: ") + c.says)) << said.toStdString();
    EXPECT_FALSE(QFile::exists(output));
  }
}

// ---- Failures ----

struct FailureCase {
  const char* name;
  const char* converter;  // the stand-in's script; null: no converter in the program folder
  const char* reason;
};

class KarToMidFailure : public KarToMid, public testing::WithParamInterface<FailureCase> {};

TEST_P(KarToMidFailure, IsReportedAndNothingIsSaved) {
  if (GetParam().converter != nullptr) installStandIn(QString::fromUtf8(GetParam().converter));
  window().ConverterTimeoutMs = 300;
  const QString karaoke = MidiFixture(96).track().text("\\La").save(folder_.file(QStringLiteral("song.kar")));
  dialogs_->answerFile(karaoke).answerMessage(forms::vbYes).answerMessage();
  pressKarToMid();

  ASSERT_EQ(dialogs_->messages().size(), 2u);
  const auto& report = dialogs_->messages().back();
  EXPECT_TRUE(report.text.startsWith(QStringLiteral("Not Converting ") + karaoke)) << report.text.toStdString();
  EXPECT_TRUE(report.text.contains(QString::fromUtf8(GetParam().reason))) << report.text.toStdString();
  EXPECT_EQ(report.style, forms::vbCritical);
  EXPECT_EQ(report.title, kTitle);
  EXPECT_EQ(dialogs_->fileRequests().size(), 1u) << "no Save dialog after a failed conversion";
  EXPECT_EQ(midiFilesIn(folder_.path()), QStringList());
}

INSTANTIATE_TEST_SUITE_P(
    Converters, KarToMidFailure,
    testing::Values(FailureCase{"WritesNothing", "exit 0", "wrote nothing"},
                    FailureCase{"ExitsWithAnError", "echo 'disk on fire' >&2; exit 3", "exit status 3): disk on fire"},
                    FailureCase{"WritesABrokenFile", "printf 'MThd\\0\\0\\0\\6\\0' > \"$2\"", "no valid MIDI file"},
                    FailureCase{"Hangs", "exec sleep 60", "did not finish in time"},
                    FailureCase{"IsMissing", nullptr, "could not be started"}),
    smf_test::caseName<FailureCase>);

struct RefusedCase {
  const char* name;
  QByteArray content;
  const char* reason;
};

class KarToMidRefusal : public KarToMid, public testing::WithParamInterface<RefusedCase> {};

TEST_P(KarToMidRefusal, ComesBeforeTheConverterStarts) {
  installStandIn(QStringLiteral("touch \"%1\"").arg(folder_.file(QStringLiteral("converter-ran"))));
  const QString karaoke = folder_.file(QStringLiteral("bad.kar"));
  writeBytes(karaoke, GetParam().content);
  dialogs_->answerFile(karaoke).answerMessage(forms::vbYes).answerMessage();
  pressKarToMid();

  EXPECT_TRUE(dialogs_->messages().back().text.contains(QString::fromUtf8(GetParam().reason)));
  EXPECT_FALSE(QFile::exists(folder_.file(QStringLiteral("converter-ran"))));
}

INSTANTIATE_TEST_SUITE_P(Files, KarToMidRefusal,
                         testing::Values(RefusedCase{"Empty", QByteArray(), "the file is empty"},
                                         RefusedCase{"Text", QByteArray("Twinkle, twinkle"), "not a MIDI file"},
                                         RefusedCase{"ShortHeader", QByteArray("MThd\0\0", 6), "not a MIDI file"}),
                         smf_test::caseName<RefusedCase>);

TEST_F(KarToMid, TheConvertersRefusalNamesTheChosenFileNotItsPrivateCopy) {
  installRealConverter();
  // A header that passes the first look, promising two tracks that never come.
  const QString karaoke = folder_.file(QStringLiteral("cut short.kar"));
  writeBytes(karaoke, QByteArray("MThd\0\0\0\6\0\1\0\2\0\x60", 14));
  dialogs_->answerFile(karaoke).answerMessage(forms::vbYes).answerMessage();
  pressKarToMid();

  ASSERT_EQ(dialogs_->messages().size(), 2u);
  const QString report = dialogs_->messages().back().text;
  EXPECT_TRUE(report.contains(QStringLiteral("The converter failed (exit status 1): m: ") + karaoke +
                              QStringLiteral(" is not a Standard MIDI File: ") + karaoke))
      << report.toStdString();
  EXPECT_FALSE(report.contains(QStringLiteral("source.kar"))) << report.toStdString();
}

TEST_F(KarToMid, NoToConfermiOrACancelledChoiceChangesNothing) {
  installRealConverter();
  const QString karaoke = MidiFixture(96).track().text("\\La").save(folder_.file(QStringLiteral("song.kar")));
  dialogs_->cancelFile();
  pressKarToMid();
  dialogs_->answerFile(karaoke).answerMessage(forms::vbNo);
  pressKarToMid();
  // The menu item of the same caption asks for the karaoke file as the button does.
  dialogs_->cancelFile();
  window().Karamidi->trigger();
  EXPECT_EQ(dialogs_->fileRequests().size(), 3u);
  EXPECT_EQ(dialogs_->fileRequests().back().filter, QStringLiteral("MIDI files (mid/midi/kar)|*.kar"));
  EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("Confermi")});
  EXPECT_EQ(dialogs_->messages().front().title, QStringLiteral("Kar -> Mid"));
  EXPECT_EQ(midiFilesIn(folder_.path()), QStringList());
}

TEST_F(KarToMid, ACancelledSaveWritesNothingAndSaysSo) {
  installRealConverter();
  const QString karaoke = MidiFixture(96).track().text("\\La").save(folder_.file(QStringLiteral("song.kar")));
  dialogs_->answerFile(karaoke).answerMessage(forms::vbYes).cancelFile().answerMessage();
  pressKarToMid();
  EXPECT_EQ(shownTexts(), (QStringList{QStringLiteral("Confermi"), QStringLiteral("Nothing was saved")}));
  EXPECT_EQ(midiFilesIn(folder_.path()), QStringList());
}

}  // namespace
}  // namespace editor_testing
