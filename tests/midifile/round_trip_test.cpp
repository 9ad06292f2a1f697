// Opening a song and saving it loses nothing, also when every event has been read through its
// fields and written back, as the editor does before each change.

#include "platform/midifile/midifile.h"
#include "tests/midifile/song_fixture.h"
#include "tests/smf/test_names.h"
#include "tests/smf/mido_reader.h"
#include "tests/support/test_paths.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace midifile_test {
namespace {

using MidifileLib::Midifile;

struct SongCase {
  const char* name;
  const char* sharedFile;  // nullptr: the generated song
};

// GoogleTest finds this overload through the argument's namespace, so a failing case is reported
// under its song name and not as a dump of the struct's bytes.
void PrintTo(const SongCase& songCase, std::ostream* out) { *out << songCase.name; }

QString placeSong(const SongCase& songCase, const QString& folder) {
  // Both branches put the song into the test's own folder. The tests save over the path returned
  // here, so they need a copy and not the shared song itself.
  return songCase.sharedFile ? testing_support::copyTestData(QString::fromUtf8(songCase.sharedFile), folder)
                             : saveSong(folder);
}

// Every field set to the value it shows, then UpdateEvent.
bool writesBackUnchanged(Midifile& midifile) {
  // Status 255 with first data byte 81 (FF 51) is the set-tempo meta event. For other events the
  // tempo step below is skipped and counts as passed.
  const bool tempo = midifile.EventStatus() == 255 && midifile.EventData1() == 81;
  // The chain stops at the first setter that fails, so the caller can report that error.
  // UpdateEvent comes last, once the fields it is to write have been set.
  return midifile.setEventStatus(midifile.EventStatus()) && midifile.setEventData1(midifile.EventData1()) &&
         midifile.setEventData2(midifile.EventData2()) && midifile.setEventTime(midifile.EventTime()) &&
         midifile.setEventBuffer(midifile.EventBuffer()) && midifile.setEventText(midifile.EventText()) &&
         (!tempo || midifile.setEventTempo(midifile.EventTempo())) && midifile.UpdateEvent();
}

class MidifileRoundTrip : public testing::TestWithParam<SongCase> {
 protected:
  void SetUp() override {
    path_ = placeSong(GetParam(), folder_.path());
    // The bytes are taken before the document opens the file, so they stay the reference even
    // after a test has saved over path_.
    original_ = fileBytes(path_);
    ASSERT_TRUE(opens(midifile_, path_));
  }

  // Saves the document as copy.mid, which must hold the original bytes and read in mido as the
  // original does.
  void expectSavedAsOriginal() {
    const QString copy = folder_.filePath(QStringLiteral("copy.mid"));
    midifile_.setFileName(copy);
    ASSERT_TRUE(midifile_.SaveFileAs()) << describeError(midifile_);
    // Compared inside EXPECT_TRUE because EXPECT_EQ would print both binary files in full on a
    // mismatch.
    EXPECT_TRUE(fileBytes(copy) == original_);
    const std::vector<std::string> messages = smf_test::midoMessages(copy);
    // Without a lower bound, two empty message lists would compare equal and the next check would
    // pass having compared nothing.
    EXPECT_GT(messages.size(), 10u);
    EXPECT_EQ(messages, smf_test::midoMessages(path_));
  }

  QTemporaryDir folder_;
  QString path_;
  std::string original_;
  Midifile midifile_;
};

TEST_P(MidifileRoundTrip, UnchangedDocumentSavesTheSameFile) {
  ASSERT_TRUE(midifile_.SaveFile()) << describeError(midifile_);
  EXPECT_TRUE(fileBytes(path_) == original_);
  expectSavedAsOriginal();
}

TEST_P(MidifileRoundTrip, EveryEventWrittenBackThroughItsFieldsSavesTheSameFile) {
  // Tracks and events count from 1, so both loops include the count itself. EventCount is asked
  // for after the track is selected, as it depends on the current one.
  for (int track = 1; track <= midifile_.TrackCount(); ++track) {
    ASSERT_TRUE(midifile_.setCurrentTrack(track)) << describeError(midifile_);
    for (int event = 1; event <= midifile_.EventCount(); ++event) {
      ASSERT_TRUE(midifile_.setCurrentEvent(event) && writesBackUnchanged(midifile_))
          << "track " << track << " event " << event << ": " << describeError(midifile_);
    }
  }
  // The one save comes after all events have been written back, so a change to a single event
  // anywhere shows as a byte difference here.
  expectSavedAsOriginal();
}

// The names become part of the test names, for which GoogleTest accepts letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Songs, MidifileRoundTrip,
                         testing::Values(SongCase{"generated", nullptr}, SongCase{"test", "test.mid"},
                                         SongCase{"twinkle", "twinkle.kar"},
                                         SongCase{"Schubert_Standchen", "Schubert_Standchen.mid"},
                                         SongCase{"lindaamiga", "lindaamiga.mid"},
                                         SongCase{"mozart_konigdernacht", "mozart_konigdernacht.mid"}),
                         smf_test::caseName<SongCase>);

}  // namespace
}  // namespace midifile_test
