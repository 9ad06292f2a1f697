// The event list under the user's mouse: each line shows its event's numbers, with the status in
// upper-case hexadecimal and a text as the song holds it; a chosen line shows its event in decimal or
// hexadecimal, Modify writes the boxes back (a time above 32767 too) and a box that does not fit
// its field is refused by name with nothing written. Real songs keep every other event through
// an edit and a Save As.

#include "tests/editor/editor_fixture.h"
#include "tests/support/outside_tools.h"

#include <QCheckBox>
#include <QCryptographicHash>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gmock/gmock.h>
#include <string>
#include <vector>

namespace editor_testing {
namespace {

using testing_support::MidiFixture;

class EventList : public EditorTest {
 protected:
  partivo::frmMidiTest& openSong() {
    partivo::frmMidiTest& form = window();
    form.show();
    open(MidiFixture().track().tempo(500000).at(480).noteOn(0, 60, 100).at(960).noteOff(0, 60).save(
        folder_.file(QStringLiteral("song.mid"))));
    return form;
  }

  // Clicks the line where it shows: a line wider than the list shows only its beginning.
  static void choose(partivo::frmMidiTest& form, int row) {
    QListWidgetItem* line = form.MessageList->item(row);
    QWidget* view = form.MessageList->viewport();
    QTest::mouseClick(view, Qt::LeftButton, {}, form.MessageList->visualItemRect(line).intersected(view->rect()).center());
  }

  static QStringList boxes(const partivo::frmMidiTest& form) {
    return {form.TimeEdit->text(), form.MessageEdit->text(), form.Data1Edit->text(), form.Data2Edit->text()};
  }

  // Replaces the box's text as a user does: everything selected by keys, then typed over.
  static void type(QLineEdit* box, const QString& text) {
    QTest::mouseClick(box, Qt::LeftButton);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, text);
  }
};

TEST_F(EventList, ANoteOnShowsInHexadecimalAndInDecimal) {
  partivo::frmMidiTest& form = openSong();
  choose(form, 1);
  EXPECT_EQ(boxes(form), (QStringList{"1E0", "90", "3C", "64"}));
  QTest::mouseClick(form.HexCheck, Qt::LeftButton);
  choose(form, 0);
  choose(form, 1);
  EXPECT_EQ(boxes(form), (QStringList{"480", "144", "60", "100"}));
}

TEST_F(EventList, ModifyWritesTheBoxesAndATimeAbove32767AndSelectsTheNextLine) {
  partivo::frmMidiTest& form = openSong();
  choose(form, 1);
  type(form.TimeEdit, QStringLiteral("9C40"));  // 40000 ticks
  type(form.Data1Edit, QStringLiteral("3E"));
  form.CmdModifyMessage->click();
  EXPECT_EQ(form.MessageList->currentRow(), 2);
  const QString copy = folder_.file(QStringLiteral("copy.mid"));
  form.Midifile1.setFileName(copy);
  ASSERT_TRUE(form.Midifile1.SaveFileAs());
  const QByteArray messages = testing_support::runPython(
      QStringLiteral("import sys, mido\nfor m in mido.MidiFile(sys.argv[1]).tracks[0]: print(m)\n"), {copy});
  EXPECT_EQ(messages.trimmed().toStdString(),
            "MetaMessage('set_tempo', tempo=500000, time=0)\n"
            "note_on channel=0 note=62 velocity=100 time=40000\n"
            "note_off channel=0 note=60 velocity=0 time=480\n"
            "MetaMessage('end_of_track', time=0)");
}

TEST_F(EventList, ABoxThatDoesNotFitItsFieldIsRefusedByNameAndNothingIsWritten) {
  partivo::frmMidiTest& form = openSong();
  choose(form, 1);
  type(form.Data2Edit, QStringLiteral("12345"));
  dialogs_->answerMessage();
  form.CmdModifyMessage->click();
  ASSERT_FALSE(dialogs_->messages().empty());
  EXPECT_TRUE(dialogs_->messages().back().text.contains(QStringLiteral("Data2:")));
  ASSERT_TRUE(form.Midifile1.setCurrentTrack(1) && form.Midifile1.setCurrentEvent(2));
  EXPECT_EQ(form.Midifile1.EventData2(), 100);
}

// A system-exclusive dump and a text of 40,000 bytes each, longer than a text box holds by default:
// changing only their times by Modify keeps every byte of them through a Save.
TEST_F(EventList, ModifyKeepsEveryByteOfALongDumpAndALongText) {
  constexpr int kLength = 40000;
  std::string dump(kLength, '\0');
  std::string words(kLength, ' ');
  for (int i = 0; i < kLength; ++i) {
    dump[static_cast<std::size_t>(i)] = static_cast<char>(i % 128);
    words[static_cast<std::size_t>(i)] = static_cast<char>('a' + i % 26);
  }
  partivo::frmMidiTest& form = window();
  form.show();
  const QString song = MidiFixture(480, 0)
                           .track().tempo(500000).sysEx(dump).at(480).text(words).at(960).noteOn(0, 60, 100)
                           .after(480).noteOff(0, 60)
                           .save(folder_.file(QStringLiteral("long.mid")));
  open(song);
  QTest::mouseClick(form.CmdPlay, Qt::LeftButton);
  QTest::mouseClick(form.cmdStop, Qt::LeftButton);

  choose(form, 1);
  ASSERT_EQ(form.MessageEdit->text(), QStringLiteral("F0"));
  type(form.TimeEdit, QStringLiteral("60"));  // 96 ticks
  QTest::mouseClick(form.CmdModifyMessage, Qt::LeftButton);
  choose(form, 2);
  ASSERT_EQ(form.Data1Edit->text(), QStringLiteral("1"));
  type(form.TimeEdit, QStringLiteral("F0"));  // 240 ticks
  QTest::mouseClick(form.CmdModifyMessage, Qt::LeftButton);
  EXPECT_TRUE(dialogs_->messages().empty());
  QTest::mouseClick(form.CmdSave, Qt::LeftButton);

  const QByteArray saved = testing_support::runPython(
      QStringLiteral("import sys, hashlib, mido\n"
                     "for m in mido.MidiFile(sys.argv[1]).tracks[0]:\n"
                     "    if m.type == 'sysex': data = bytes(m.data)\n"
                     "    elif m.type == 'text': data = m.text.encode('latin-1')\n"
                     "    else: continue\n"
                     "    print(m.type, m.time, len(data), hashlib.sha1(data).hexdigest())\n"),
      {song});
  const auto sha1 = [](const std::string& bytes) {
    return QCryptographicHash::hash(QByteArrayView(bytes), QCryptographicHash::Sha1).toHex().toStdString();
  };
  EXPECT_EQ(saved.toStdString(), "sysex 96 40000 " + sha1(dump) + "\ntext 240 40000 " + sha1(words) + "\n");
}

// What the list shows for each kind of event: numbers and the status in upper-case hexadecimal,
// a text or lyric as the song holds it, whichever encoding the song wrote it in.
TEST_F(EventList, ALineShowsItsHexadecimalInUpperCaseAndItsTextAsTheSongHoldsIt) {
  struct Case {
    const char* what;
    smf::Event event;
    QString line;
  };
  const std::vector<Case> cases{
      {"UTF-8 lyric", smf::metaEvent(0, smf::meta::Lyric, "\xC5\xBC\xC3\xB3\xC5\x82w"),
       QStringLiteral("480 FF 5 \u017C\u00F3\u0142w")},
      {"copyright", smf::metaEvent(0, 2, "(c) Mixed Case"), QStringLiteral("0 FF 2 (c) Mixed Case")},
      {"Windows-1252 text", smf::metaEvent(0, smf::meta::Text, "caf\xE9 \x96 d\xE9j\xE0"),
       QStringLiteral("0 FF 1 caf\u00E9 \u2013 d\u00E9j\u00E0")},
      {"control change", smf::channelEvent(0, 0xBA, 7, 100), QStringLiteral("0 BA 7 100")},
      {"pitch bend", smf::channelEvent(0, 0xEF, 0, 64), QStringLiteral("0 EF 0 64")},
  };
  MidiFixture song(480, 0);
  song.track().at(480);
  for (const Case& c : cases) song.event(c.event);
  partivo::frmMidiTest& form = window();
  form.show();
  open(song.save(folder_.file(QStringLiteral("texts.mid"))));

  ASSERT_EQ(form.MessageList->count(), static_cast<int>(cases.size()) + 1) << "the events and the end of track";
  for (std::size_t row = 0; row < cases.size(); ++row) {
    EXPECT_EQ(form.MessageList->item(static_cast<int>(row))->text().toStdString(), cases[row].line.toStdString())
        << cases[row].what;
  }
}

class RealSongEventEdit : public EventList, public testing::WithParamInterface<const char*> {};

// The first line of the listed track whose event is a channel message carrying a second data byte.
int firstTwoByteChannelEvent(const partivo::frmMidiTest& form) {
  for (int row = 0; row < form.MessageList->count(); ++row) {
    const QStringList fields = form.MessageList->item(row)->text().split(QLatin1Char(' '));
    bool ok = false;
    const int status = fields.value(1).toInt(&ok, 16);
    if (ok && status >= 0x80 && status < 0xC0) return row;
  }
  return -1;
}

TEST_P(RealSongEventEdit, AnEditedEventIsTheOnlyChangeAfterSaveAs) {
  partivo::frmMidiTest& form = window();
  form.show();
  const QString song = testing_support::copyTestData(QString::fromLatin1(GetParam()), folder_.path());
  open(song);
  QTest::mouseClick(form.CmdPlay, Qt::LeftButton);
  QTest::mouseClick(form.cmdStop, Qt::LeftButton);
  const int row = firstTwoByteChannelEvent(form);
  ASSERT_GE(row, 0);
  choose(form, row);
  bool ok = false;
  const int data2 = form.Data2Edit->text().toInt(&ok, 16);
  ASSERT_TRUE(ok);
  type(form.Data2Edit, QString::number((data2 + 1) % 128, 16).toUpper());
  QTest::mouseClick(form.CmdModifyMessage, Qt::LeftButton);

  const QString copy = folder_.file(QStringLiteral("edited.mid"));
  dialogs_->answerFile(copy);
  dialogs_->answerMessage();
  QTest::mouseClick(form.CmdAs, Qt::LeftButton);
  ASSERT_FALSE(dialogs_->messages().empty());
  ASSERT_EQ(dialogs_->messages().back().text, QStringLiteral("Done!"));

  // One line per differing message: the fields that differ and their new values.
  const QString compare = QStringLiteral(
      "import sys, mido\n"
      "a, b = mido.MidiFile(sys.argv[1]), mido.MidiFile(sys.argv[2])\n"
      "assert a.type == b.type and a.ticks_per_beat == b.ticks_per_beat and len(a.tracks) == len(b.tracks)\n"
      "for x, y in zip(a.tracks, b.tracks):\n"
      "    assert len(x) == len(y), (len(x), len(y))\n"
      "    for m, n in zip(x, y):\n"
      "        d, e = m.dict(), n.dict()\n"
      "        if d != e: print(' '.join('%s=%s' % (k, e[k]) for k in e if d.get(k) != e[k]))\n");
  const QString changes = QString::fromUtf8(testing_support::runPython(compare, {song, copy}).trimmed());
  const QString newValue = QString::number((data2 + 1) % 128);
  EXPECT_THAT(changes.toStdString(), testing::AnyOf(QStringLiteral("velocity=%1").arg(newValue).toStdString(),
                                                     QStringLiteral("value=%1").arg(newValue).toStdString()));
}

INSTANTIATE_TEST_SUITE_P(SharedSongs, RealSongEventEdit,
                         testing::Values("twinkle.kar", "Schubert_Standchen.mid", "lindaamiga.mid",
                                         "mozart_konigdernacht.mid", "test.mid"));

}  // namespace
}  // namespace editor_testing
