// Opening a MIDI file: the dialog, the names it takes, the song's length, the scans of the
// document, and what a file that cannot be opened leaves behind.

#include "tests/editor/editor_fixture.h"
#include "tests/support/outside_tools.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTimer>

namespace editor_testing {
namespace {

using testing_support::MidiFixture;

QStringList listLines(const QListWidget* list) {
  QStringList lines;
  for (int row = 0; row < list->count(); ++row) lines << list->item(row)->text();
  return lines;
}

class Opening : public EditorTest {
 protected:
  // Track 1 holds the tempo map and the time signatures; channels 3 and 5 set volumes and programs
  // in later tracks.
  QString writeMixedSong(const QString& name) {
    return MidiFixture(96)
        .track()
        .tempo(400000)
        .timeSignature(3, 2)
        .at(960)
        .timeSignature(6, 3)
        .tempo(700000)
        .track()
        .programChange(3, 5)
        .controller(3, 7, 80)
        .noteOn(3, 60, 100)
        .after(96)
        .noteOff(3, 60)
        .track()
        .noteOn(5, 64, 100)
        .after(96)
        .noteOff(5, 64)
        .track()
        .controller(5, 7, 100)
        .controller(3, 10, 20)
        .programChange(3, 40)
        .save(folder_.file(name));
  }
};

TEST_F(Opening, ShowsTheSongsFactsAndLocatesTheChannelsLastEvents) {
  partivo::frmMidiTest& form = window();
  open(writeMixedSong(QStringLiteral("mixed.mid")));

  EXPECT_EQ(form.LabelTempo->text(), QStringLiteral("150"));
  EXPECT_EQ(form.LabelTicks->text(), QStringLiteral("96"));
  EXPECT_EQ(form.LabelTimeSignature->text(), QStringLiteral("6/8")) << "the last time signature of track 1 wins";
  EXPECT_EQ(form.LblTrack->text(), QStringLiteral("4"));
  ASSERT_EQ(form.TempoMap.size(), 2U);
  EXPECT_EQ(form.TempoMap[0].Tempo, 400000);
  EXPECT_EQ(form.TempoMap[0].EventIndex, 1);
  EXPECT_EQ(form.TempoMap[1].Tempo, 700000);
  EXPECT_EQ(form.TempoMap[1].EventIndex, 4);
  ASSERT_TRUE(form.Midifile1.setCurrentTrack(4));
  EXPECT_EQ(form.MessageList->count(), form.Midifile1.EventCount()) << "every event of the last track";

  const partivo::ChannelLocator& three = form.ChannelLocators[3];
  EXPECT_EQ(three.ProgramEventTrack, 4) << "the program change met last wins";
  EXPECT_EQ(three.ProgramEventIndex, 3);
  EXPECT_EQ(three.ProgramEventStatus, 0xC3);
  EXPECT_EQ(three.VolumeEventTrack, 2);
  EXPECT_EQ(three.VolumeEventIndex, 2);
  EXPECT_EQ(three.VolumeEventStatus, 0xB3);
  EXPECT_EQ(form.ChannelState[3].Program, 40);
  EXPECT_EQ(form.ChannelState[3].Volume, 80);
  const partivo::ChannelLocator& five = form.ChannelLocators[5];
  EXPECT_EQ(five.VolumeEventTrack, 4);
  EXPECT_EQ(five.VolumeEventIndex, 1);
  EXPECT_EQ(five.VolumeEventStatus, 0xB5);
  EXPECT_EQ(five.ProgramEventIndex, 0) << "no program change: no locator";
  EXPECT_EQ(form.ChannelState[5].Volume, 100);
  EXPECT_EQ(form.ChannelLocators[0].VolumeEventIndex, 0);
  EXPECT_EQ(form.CurrentChannel, 3) << "the last channel event met";
  form.TipoFile();
  EXPECT_EQ(form.FileFormat, 1);
}

TEST_F(Opening, ASingleTrackFileListsEveryEventAndDropsTheTemposFraction) {
  partivo::frmMidiTest& form = window();
  open(MidiFixture(480, 0)
           .track()
           .tempo(500000)
           .noteOn(0, 60, 100)
           .at(960)
           .tempo(700000)
           .noteOff(0, 60)
           .save(folder_.file(QStringLiteral("single.mid"))));
  EXPECT_EQ(listLines(form.MessageList),
            (QStringList{QStringLiteral("0 FF 81"), QStringLiteral("0 90 60 100"), QStringLiteral("960 FF 81"),
                         QStringLiteral("0 80 60 0"), QStringLiteral("0 FF 47")}));
  EXPECT_EQ(form.LabelTempo->text(), QStringLiteral("120"));
  form.FileFormat = 9;
  form.TipoFile();
  EXPECT_EQ(form.FileFormat, 0);
}

TEST_F(Opening, ASecondFileWithoutFactsOrEventsKeepsLabelsAndDropsLocators) {
  partivo::frmMidiTest& form = window();
  open(writeMixedSong(QStringLiteral("mixed.mid")));
  form.ChannelState[2].Reverb = 33;
  form.ChannelState[2].Chorus = 44;
  form.Slider4[2]->setValue(10);
  form.Check1[2]->setChecked(true);
  form.Slider2[2]->setEnabled(true);
  form.Slider2[2]->setValue(90);
  form.Label2[2]->setEnabled(false);

  open(MidiFixture(480).track().noteOn(3, 60, 100).after(480).noteOff(3, 60).save(
      folder_.file(QStringLiteral("plain.mid"))));
  EXPECT_EQ(form.LabelTempo->text(), QStringLiteral("150"));
  EXPECT_EQ(form.LabelTicks->text(), QStringLiteral("96"));
  EXPECT_EQ(form.LabelTimeSignature->text(), QStringLiteral("6/8"));
  EXPECT_TRUE(form.TempoMap.empty());
  EXPECT_EQ(form.ChannelLocators[5].VolumeEventIndex, 0);
  EXPECT_EQ(form.ChannelLocators[3].ProgramEventIndex, 0);

  const partivo::ChannelRecord& two = form.ChannelState[2];
  EXPECT_EQ(two.Reverb, 33) << "reverb and chorus wait for the next channel scan";
  EXPECT_EQ(two.Chorus, 44);
  EXPECT_EQ(two.Pan, 64);
  EXPECT_EQ(two.UsedChannel, -1);
  EXPECT_EQ(two.Volume, 0);
  EXPECT_EQ(form.Slider4[2]->value(), 10) << "the pan slider keeps its position";
  EXPECT_EQ(form.Slider2[2]->value(), 0);
  EXPECT_FALSE(form.Slider2[2]->isEnabled());
  EXPECT_FALSE(form.Check1[2]->isChecked());
  EXPECT_TRUE(form.Label2[2]->isEnabled());
}

struct LengthCase {
  double seconds;
  const char* time;
  int maximum;
};

class SongLength : public EditorTest, public testing::WithParamInterface<LengthCase> {};

TEST_P(SongLength, IsShownInWholeMinutesAndSeconds) {
  partivo::frmMidiTest& form = window();
  open(writeSongOfSeconds(QStringLiteral("song.mid"), GetParam().seconds));
  EXPECT_EQ(form.lblTime->text(), QString::fromUtf8(GetParam().time));
  EXPECT_EQ(form.sldPosition->maximum(), GetParam().maximum);
  EXPECT_EQ(form.sldPosition->value(), 0);
}

INSTANTIATE_TEST_SUITE_P(Table, SongLength,
                         testing::Values(LengthCase{59.6, "Time: 1:00", 60}, LengthCase{187.2, "Time: 3:07", 187},
                                         LengthCase{2.5, "Time: 0:02", 2}, LengthCase{3.5, "Time: 0:04", 4}));

struct NameCase {
  const char* name;
  bool midi;
};

class FileNames : public EditorTest, public testing::WithParamInterface<NameCase> {};

TEST_P(FileNames, OnlyMidiNamesAreLoaded) {
  partivo::frmMidiTest& form = window();
  const QString path = folder_.file(QString::fromUtf8(GetParam().name));
  if (GetParam().midi) writeSongOfSeconds(QString::fromUtf8(GetParam().name), 2);
  open(path);
  EXPECT_EQ(form.CurrentFileName, path);
  EXPECT_EQ(form.cmdOpenFP->text(), QString::fromUtf8(GetParam().name));
  EXPECT_EQ(form.CmdPlay->isEnabled(), GetParam().midi);
  EXPECT_EQ(form.Midifile1.TrackCount() > 0, GetParam().midi);
  EXPECT_TRUE(dialogs_->messages().empty());
}

INSTANTIATE_TEST_SUITE_P(Table, FileNames,
                         testing::Values(NameCase{"SONG.MID", true}, NameCase{"song.Kar", true},
                                         NameCase{"song.midi", true}, NameCase{"song.wav", false}));

TEST_F(Opening, TheButtonShowsTheNamesFirstFiftyTwoCharactersAndItsAmpersands) {
  partivo::frmMidiTest& form = window();
  // Narrow letters: their first 52 fit the button whole.
  const QString longName = QString(58, 'i') + QStringLiteral(".mid");
  open(writeSongOfSeconds(longName, 1));
  EXPECT_EQ(form.cmdOpenFP->text(), longName.left(52));
  EXPECT_EQ(form.cmdOpenFP->toolTip().toStdString(), longName.toStdString());

  open(writeSongOfSeconds(QStringLiteral("Rock & Roll.mid"), 1));
  EXPECT_EQ(form.cmdOpenFP->text(), QStringLiteral("Rock && Roll.mid")) << "shown with one ampersand";
}

// A real song under a name wider than the button: the button shows the name's beginning ended in
// "…", never a slice of its middle, holds the whole name in its tooltip and keeps its width.
TEST_F(Opening, ALongNameShowsItsBeginningCutAndWhollyInTheTooltip) {
  partivo::frmMidiTest& form = window();
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  const int width = form.cmdOpenFP->width();
  const QString name = QStringLiteral("Schubert - Standchen (Serenade) from Schwanengesang.mid");
  const QString song = folder_.file(name);
  ASSERT_TRUE(QFile::rename(testing_support::copyTestData(QStringLiteral("Schubert_Standchen.mid"), folder_.path()),
                            song));
  dialogs_->answerFile(song);
  QTest::mouseClick(form.cmdOpenFP, Qt::LeftButton);
  ASSERT_TRUE(form.CmdPlay->isEnabled()) << "the song is open";

  const QString caption = form.cmdOpenFP->text();
  EXPECT_TRUE(caption.endsWith(QStringLiteral("\u2026"))) << caption.toStdString();
  EXPECT_TRUE(caption.startsWith(QStringLiteral("Schubert - Standchen"))) << caption.toStdString();
  EXPECT_TRUE(name.startsWith(caption.chopped(1))) << caption.toStdString();
  EXPECT_LE(form.cmdOpenFP->sizeHint().width(), width) << "the caption fits the button";
  EXPECT_EQ(form.cmdOpenFP->toolTip().toStdString(), name.toStdString());
  EXPECT_EQ(form.cmdOpenFP->width(), width);
}

TEST_F(Opening, AsksWithTheDesignedDialogAndStartsTheNextOneInTheLastFolder) {
  partivo::frmMidiTest& form = window();
  dialogs_->cancelFile();
  form.cmdOpenFP->click();
  ASSERT_EQ(dialogs_->fileRequests().size(), 1U);
  const forms::FileDialogRequest& request = dialogs_->fileRequests()[0];
  EXPECT_EQ(request.kind, forms::FileDialogRequest::Kind::Open);
  EXPECT_EQ(request.title, QStringLiteral("Load Midifile"));
  EXPECT_EQ(request.filter, QStringLiteral("MIDI files (mid/midi/kar)|*.mid;*.midi;*.kar"));
  EXPECT_EQ(request.flags, 0x81004);
  EXPECT_TRUE(request.fileName.isEmpty());
  EXPECT_EQ(request.initialFolder, folder_.path());
  EXPECT_FALSE(form.CmdPlay->isEnabled());

  ASSERT_TRUE(QDir(folder_.path()).mkdir(QStringLiteral("songs")));
  open(writeSongOfSeconds(QStringLiteral("songs/a.mid"), 1));
  dialogs_->cancelFile();
  form.cmdOpenFP->click();
  EXPECT_EQ(dialogs_->fileRequests().back().initialFolder, folder_.file(QStringLiteral("songs")));
  EXPECT_FALSE(form.CmdPlay->isEnabled()) << "a cancelled dialog leaves Play disabled";
}

TEST_F(Opening, IsIgnoredWhileASongPlays) {
  partivo::frmMidiTest& form = window();
  open(writeSongOfSeconds(QStringLiteral("song.mid"), 30));
  form.CmdPlay->click();
  form.cmdOpenFP->click();
  EXPECT_EQ(dialogs_->fileRequests().size(), 1U) << "no dialog: the scripted dialogs would fail on one";
}

TEST_F(Opening, AFileThePlayerCannotOpenIsReportedAndTheEarlierSongIsGone) {
  partivo::frmMidiTest& form = window();
  open(writeMixedSong(QStringLiteral("mixed.mid")));
  const HSTREAM earlier = form.chan;
  QFile bad(folder_.file(QStringLiteral("bad.mid")));
  ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
  bad.write("this is no MIDI file");
  bad.close();

  dialogs_->answerMessage();
  open(bad.fileName());
  ASSERT_EQ(dialogs_->messages().size(), 1U);
  EXPECT_TRUE(dialogs_->messages()[0].text.startsWith(QStringLiteral("Can't play the file\r\n\r\nBASS error code: ")));
  EXPECT_EQ(dialogs_->messages()[0].style, 48);
  EXPECT_EQ(dialogs_->messages()[0].title, QStringLiteral("Error"));
  EXPECT_EQ(form.cmdOpenFP->text(), QStringLiteral("click here to open a file && play it..."));
  EXPECT_FALSE(form.CmdPlay->isEnabled());
  EXPECT_EQ(form.chan, 0U);
  EXPECT_EQ(BASS_ChannelGetPosition(earlier, BASS_POS_BYTE), static_cast<QWORD>(-1)) << "the earlier stream is freed";
  EXPECT_EQ(form.Midifile1.TrackCount(), 0) << "nothing can edit the earlier document as if it were this one";
  EXPECT_TRUE(form.TempoMap.empty());
  EXPECT_EQ(form.ChannelLocators[3].ProgramEventIndex, 0);
  EXPECT_EQ(form.ChannelLocators[3].VolumeEventIndex, 0);
}

// The facts of a real song, checked against what python3-mido reads from the same file.
TEST_F(Opening, ARealSongShowsTheFactsMidoReads) {
  const QString path = testing_support::copyTestData(QStringLiteral("lindaamiga.mid"), folder_.path());
  const QJsonObject expected = QJsonDocument::fromJson(testing_support::runPython(QStringLiteral(R"(
import json, sys, mido
song = mido.MidiFile(sys.argv[1])
first = song.tracks[0]
tempos = [[i + 1, m.tempo] for i, m in enumerate(first) if m.type == 'set_tempo']
signatures = [m for m in first if m.type == 'time_signature']
channels = {}
for t, track in enumerate(song.tracks, start=1):
    for i, m in enumerate(track, start=1):
        if m.type == 'program_change':
            channels.setdefault(m.channel, {})['program'] = [t, i, 0xC0 + m.channel, m.program]
        elif m.type == 'control_change' and m.control == 7:
            channels.setdefault(m.channel, {})['volume'] = [t, i, 0xB0 + m.channel, m.value]
seconds = round(song.length)
print(json.dumps({
    'division': song.ticks_per_beat, 'tracks': len(song.tracks), 'tempos': tempos,
    'signature': '%d/%d' % (signatures[-1].numerator, signatures[-1].denominator),
    'time': 'Time: %d:%02d' % (seconds // 60, seconds % 60),
    'channels': {str(c): v for c, v in channels.items()}}))
)"),
                                                                                                 {path}))
                                     .object();
  ASSERT_FALSE(expected.isEmpty());
  partivo::frmMidiTest& form = window();
  open(path);

  EXPECT_EQ(form.lblTime->text(), expected[QStringLiteral("time")].toString());
  EXPECT_EQ(form.LabelTicks->text(), QString::number(expected[QStringLiteral("division")].toInt()));
  EXPECT_EQ(form.LblTrack->text(), QString::number(expected[QStringLiteral("tracks")].toInt()));
  EXPECT_EQ(form.LabelTimeSignature->text(), expected[QStringLiteral("signature")].toString());
  const QJsonArray tempos = expected[QStringLiteral("tempos")].toArray();
  ASSERT_EQ(form.TempoMap.size(), static_cast<std::size_t>(tempos.size()));
  for (qsizetype i = 0; i < tempos.size(); ++i) {
    EXPECT_EQ(form.TempoMap[static_cast<std::size_t>(i)].EventIndex, tempos[i][0].toInt()) << i;
    EXPECT_EQ(form.TempoMap[static_cast<std::size_t>(i)].Tempo, tempos[i][1].toInt()) << i;
  }
  EXPECT_EQ(form.LabelTempo->text(), QString::number(60000000 / tempos[0][1].toInt()));

  const QJsonObject channels = expected[QStringLiteral("channels")].toObject();
  for (int ch = 0; ch < partivo::kChannelCount; ++ch) {
    SCOPED_TRACE(ch);
    const QJsonObject channel = channels[QString::number(ch)].toObject();
    const QJsonArray program = channel[QStringLiteral("program")].toArray();
    const QJsonArray volume = channel[QStringLiteral("volume")].toArray();
    const partivo::ChannelLocator& locator = form.ChannelLocators[ch];
    EXPECT_EQ(locator.ProgramEventTrack, program.isEmpty() ? 0 : program[0].toInt());
    EXPECT_EQ(locator.ProgramEventIndex, program.isEmpty() ? 0 : program[1].toInt());
    EXPECT_EQ(locator.ProgramEventStatus, program.isEmpty() ? 0 : program[2].toInt());
    EXPECT_EQ(form.ChannelState[ch].Program, program.isEmpty() ? 0 : program[3].toInt());
    EXPECT_EQ(locator.VolumeEventTrack, volume.isEmpty() ? 0 : volume[0].toInt());
    EXPECT_EQ(locator.VolumeEventIndex, volume.isEmpty() ? 0 : volume[1].toInt());
    EXPECT_EQ(locator.VolumeEventStatus, volume.isEmpty() ? 0 : volume[2].toInt());
    EXPECT_EQ(form.ChannelState[ch].Volume, volume.isEmpty() ? 0 : volume[3].toInt());
  }
  EXPECT_TRUE(form.CmdPlay->isEnabled());
}

}  // namespace
}  // namespace editor_testing
