/*
 * Builds one fixed three-track song in memory, writes it to disk and gives tests the steps to
 * open, edit, save and read it back. The song's events stand in the order that the Place constants
 * of the header number, so adding or moving an event here means renumbering there. OpenedSong
 * keeps the bytes as first written beside the open document, and editedSong runs the whole path
 * from a fresh copy through an edit to the saved file. Helpers that fail record a test failure and
 * still return a value, so callers go on.
 */
#include "tests/midifile/song_fixture.h"

#include "platform/smf/reader.h"

#include <QFile>
#include <sstream>
#include <utility>

namespace midifile_test {
namespace {

smf::Event withRunningStatus(smf::Event event) {
  event.runningStatus = true;
  return event;
}

std::string hexBytes(const std::string& bytes) {
  std::ostringstream out;
  out << std::hex;
  // A plain char may be signed. Without the step through unsigned char, a byte such as E0 would
  // print as ffffffe0.
  for (const char byte : bytes) out << ' ' << static_cast<int>(static_cast<unsigned char>(byte));
  return out.str();
}

}  // namespace

testing_support::MidiFixture generatedSong() {
  testing_support::MidiFixture fixture(480);
  // The time signature's second number is a power of two, so 6 and 3 mean 6/8. In the texts a
  // space follows E0 and E9 because a hex escape takes in every hex digit after it.
  fixture.track()
      .text("Canzone gi\xE0 nota")
      .tempo(500000)
      .timeSignature(6, 3)
      .sysEx("\x7E\x7F\x09\x01")
      .at(960)
      .tempo(400000)
      .lyric("Perch\xE9 \x80")
      .endOfTrack();
  // Each event marked as running status follows one with the same status byte (B2 after B2, 92
  // after 92, D2 after D2), which is what lets a file leave the repeated byte out.
  fixture.track()
      .programChange(2, 40)
      .controller(2, 7, 100)
      .event(withRunningStatus(smf::channelEvent(0, 0xB2, 10, 64)))
      .noteOn(2, 60, 100)
      .event(withRunningStatus(smf::channelEvent(0, 0x92, 64, 90)))
      .after(120)
      .event(smf::channelEvent(0, 0xD2, 48))
      .event(withRunningStatus(smf::channelEvent(0, 0xD2, 32)))
      .after(240)
      .noteOff(2, 60, 64)
      .event(smf::sysExEvent(0, smf::SysExEscapeStatus, "\x01\x02"))
      .endOfTrack();
  // The note ends as a note-on with velocity 0, which keeps status 99 and can therefore use
  // running status. A real note-off would need a status byte of its own.
  fixture.track().noteOn(9, 36, 100).after(240).event(withRunningStatus(smf::channelEvent(0, 0x99, 36, 0)));
  return fixture;
}

smf::File songWith(Place place, const smf::Event& event) {
  smf::File file = generatedSong().file();
  // Place counts from 1 and the vectors from 0, so {2, 3} is tracks[1].events[2]. A default Place
  // of 0 wraps to a huge index, for which at() throws.
  std::vector<smf::Event>& events = file.tracks.at(static_cast<std::size_t>(place.track - 1)).events;
  events.at(static_cast<std::size_t>(place.event - 1)) = event;
  return file;
}

QString saveSong(const QString& folder) { return generatedSong().save(folder + QStringLiteral("/song.mid")); }

std::string fileBytes(const QString& path) {
  QFile in(path);
  EXPECT_TRUE(in.open(QIODevice::ReadOnly)) << path.toStdString();
  // If the file did not open, the failure is already recorded and this gives an empty string. Zero
  // bytes inside the file are kept.
  return in.readAll().toStdString();
}

smf::File readBack(const QString& path) {
  smf::Result<smf::File> file = smf::readFile(QFile::encodeName(path).toStdString());
  EXPECT_TRUE(file) << file.error();
  // A failed read yields a file without tracks, so a caller that indexes into the result must
  // check its size or use at().
  return file ? std::move(file).value() : smf::File{};
}

std::vector<std::string> eventLines(const smf::File& file) {
  std::vector<std::string> lines;
  for (std::size_t t = 0; t < file.tracks.size(); ++t) {
    const std::vector<smf::Event>& events = file.tracks[t].events;
    for (std::size_t e = 0; e < events.size(); ++e) {
      const smf::Event& event = events[e];
      std::ostringstream line;
      // Position and delta print in decimal, and from std::hex on everything is hexadecimal: the
      // first note-on of track 2 gives "2.4: delta 0 status 92 data 3c 64". The int conversions
      // keep byte values from printing as characters.
      line << t + 1 << '.' << e + 1 << ": delta " << event.delta << " status " << std::hex << int{event.status}
           << " data " << int{event.data1} << ' ' << int{event.data2} << " bytes" << hexBytes(event.bytes);
      lines.push_back(line.str());
    }
  }
  return lines;
}

std::string describeError(const MidifileLib::Midifile& midifile) {
  return std::to_string(midifile.lastError().number()) + ": " + midifile.lastError().description.toStdString();
}

testing::AssertionResult opens(MidifileLib::Midifile& midifile, const QString& path) {
  midifile.setFileName(path);
  if (midifile.OpenFile()) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "cannot open " << path.toStdString() << ": " << describeError(midifile);
}

testing::AssertionResult selects(MidifileLib::Midifile& midifile, Place place) {
  // The track goes first because the event number counts within the current track. If the track is
  // refused, the event is not tried and the error is the track's.
  if (midifile.setCurrentTrack(place.track) && midifile.setCurrentEvent(place.event)) {
    return testing::AssertionSuccess();
  }
  return testing::AssertionFailure() << "cannot select event " << place.event << " of track " << place.track << ": "
                                     << describeError(midifile);
}

// Members are initialised in the order the class declares them: the folder must exist before the
// song is saved into it, and the path must be set before its bytes are read.
OpenedSong::OpenedSong() : path_(saveSong(folder_.path())), original_(fileBytes(path_)) {
  EXPECT_TRUE(opens(midifile, path_));
}

void OpenedSong::expectUnchanged() {
  const QString copy = beside(QStringLiteral("copy.mid"));
  // The document keeps this name afterwards, while path() still names the song. A later SaveFile
  // would go by the new name.
  midifile.setFileName(copy);
  ASSERT_TRUE(midifile.SaveFileAs()) << describeError(midifile);
  EXPECT_TRUE(fileBytes(copy) == original_);
}

smf::File editedSong(const std::function<bool(MidifileLib::Midifile&)>& edit) {
  OpenedSong song;
  EXPECT_TRUE(edit(song.midifile)) << describeError(song.midifile);
  EXPECT_TRUE(song.midifile.SaveFile()) << describeError(song.midifile);
  // The file is read into memory before song goes out of scope and takes its temporary folder with
  // it.
  return readBack(song.path());
}

}  // namespace midifile_test
