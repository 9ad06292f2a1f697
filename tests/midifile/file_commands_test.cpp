// Opening, closing and saving: failures are reported, and no file the user owns is left
// half-written or replaced by a failed save.

#include "platform/midifile/midifile.h"
#include "tests/midifile/song_fixture.h"
#include "tests/smf/test_names.h"

#include <QDir>
#include <QFile>
#include <filesystem>
#include <gtest/gtest.h>

namespace midifile_test {
namespace {

using MidifileLib::ErrorCode;
using MidifileLib::Midifile;

void writeBytes(const QString& path, const std::string& bytes) {
  QFile out(path);
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  ASSERT_EQ(out.write(bytes.data(), static_cast<qint64>(bytes.size())), static_cast<qint64>(bytes.size()));
}

// Changes the velocity of the song's first note.
bool editsNote(Midifile& midifile) {
  return selects(midifile, song::NoteOn) && midifile.setEventData2(1) && midifile.UpdateEvent();
}

// --- Opening ---

struct FailedOpen {
  const char* name;
  std::function<QString(const QString& folder)> place;  // writes what is to be opened; returns its name
  ErrorCode error;
};

void PrintTo(const FailedOpen& failed, std::ostream* out) { *out << failed.name; }

class MidifileFailedOpen : public testing::TestWithParam<FailedOpen> {};

// The earlier document is gone too: nothing can be edited or saved as if it were the new one.
TEST_P(MidifileFailedOpen, IsReportedAndLeavesNoDocument) {
  OpenedSong opened;
  Midifile& midifile = opened.midifile;
  const QString name = GetParam().place(opened.folder());
  midifile.setFileName(name);
  EXPECT_FALSE(midifile.OpenFile());
  EXPECT_EQ(midifile.lastError().code, GetParam().error) << describeError(midifile);
  EXPECT_FALSE(midifile.lastError().description.isEmpty());
  EXPECT_EQ(midifile.FileName(), name);
  EXPECT_EQ(midifile.TrackCount(), 0);
  EXPECT_EQ(midifile.CurrentTrack(), 0);
  EXPECT_EQ(midifile.EventCount(), 0);
  EXPECT_FALSE(midifile.setCurrentTrack(1));
  EXPECT_EQ(midifile.lastError().code, ErrorCode::NoDocument);
  EXPECT_FALSE(midifile.SaveFile());
}

INSTANTIATE_TEST_SUITE_P(
    Files, MidifileFailedOpen,
    testing::Values(
        FailedOpen{"MissingFile", [](const QString& folder) { return folder + QStringLiteral("/missing.mid"); },
                   ErrorCode::ReadFailed},
        FailedOpen{"NotAMidiFile",
                   [](const QString& folder) {
                     const QString path = folder + QStringLiteral("/words.mid");
                     writeBytes(path, "Nel mezzo del cammin");
                     return path;
                   },
                   ErrorCode::ReadFailed},
        FailedOpen{"TruncatedMidiFile",
                   [](const QString& folder) {
                     const QString path = folder + QStringLiteral("/cut.mid");
                     const std::string whole = generatedSong().bytes();
                     writeBytes(path, whole.substr(0, whole.size() / 2));
                     return path;
                   },
                   ErrorCode::ReadFailed},
        FailedOpen{"Folder", [](const QString& folder) { return folder; }, ErrorCode::ReadFailed},
        FailedOpen{"NoFileName", [](const QString&) { return QString(); }, ErrorCode::NoFileName}),
    smf_test::caseName<FailedOpen>);

TEST(MidifileClose, DropsTheDocumentAndKeepsTheFileName) {
  OpenedSong opened;
  Midifile& midifile = opened.midifile;
  ASSERT_TRUE(selects(midifile, song::NoteOn));
  midifile.CloseFile();
  EXPECT_EQ(midifile.FileName(), opened.path());
  EXPECT_EQ(midifile.TrackCount(), 0);
  EXPECT_EQ(midifile.Division(), 0);
  EXPECT_EQ(midifile.CurrentTrack(), 0);
  EXPECT_EQ(midifile.CurrentEvent(), 0);
  EXPECT_EQ(midifile.EventStatus(), 0);
  EXPECT_TRUE(midifile.OpenFile()) << describeError(midifile);
  EXPECT_EQ(midifile.TrackCount(), 3);
}

// --- Saving ---

// The song opened and its first note edited, not yet saved.
class MidifileSave : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(editsNote(midifile_)) << describeError(midifile_); }

  void expectOriginalUntouched() { EXPECT_TRUE(fileBytes(song_.path()) == song_.originalBytes()); }

  // The song's file holds the edit.
  void expectEditSaved() {
    EXPECT_EQ(eventLines(readBack(song_.path())),
              eventLines(songWith(song::NoteOn, smf::channelEvent(0, 0x92, 60, 1))));
  }

  OpenedSong song_;
  Midifile& midifile_ = song_.midifile;
};

TEST_F(MidifileSave, SaveAsIntoAMissingFolderFailsAndKeepsTheDocumentsFile) {
  const QString missingFolder = song_.beside(QStringLiteral("missing"));
  midifile_.setFileName(missingFolder + QStringLiteral("/out.mid"));
  EXPECT_FALSE(midifile_.SaveFileAs());
  EXPECT_EQ(midifile_.lastError().code, ErrorCode::WriteFailed) << describeError(midifile_);
  EXPECT_TRUE(midifile_.lastError().description.contains(missingFolder));
  EXPECT_FALSE(QFileInfo::exists(missingFolder));
  expectOriginalUntouched();

  ASSERT_TRUE(midifile_.SaveFile()) << describeError(midifile_);
  expectEditSaved();
}

TEST_F(MidifileSave, SaveOverAReadOnlyFileFailsAndLeavesIt) {
  ASSERT_TRUE(QFile::setPermissions(song_.path(), QFileDevice::ReadOwner | QFileDevice::ReadGroup));
  EXPECT_FALSE(midifile_.SaveFile());
  EXPECT_EQ(midifile_.lastError().code, ErrorCode::WriteFailed) << describeError(midifile_);
  expectOriginalUntouched();
}

TEST_F(MidifileSave, SaveAsWithoutAFileNameIsRefused) {
  midifile_.setFileName(QString());
  EXPECT_FALSE(midifile_.SaveFileAs());
  EXPECT_EQ(midifile_.lastError().code, ErrorCode::NoFileName);
  expectOriginalUntouched();
}

// The new bytes go to a temporary file that is renamed over the old name: another name for the
// old file (a hard link) still holds the old bytes, and no temporary file stays behind.
TEST_F(MidifileSave, ReplacesTheFileWholeByRenaming) {
  const QString otherName = song_.beside(QStringLiteral("link.mid"));
  std::filesystem::create_hard_link(QFile::encodeName(song_.path()).toStdString(),
                                    QFile::encodeName(otherName).toStdString());
  ASSERT_TRUE(midifile_.SaveFile()) << describeError(midifile_);
  expectEditSaved();
  EXPECT_TRUE(fileBytes(otherName) == song_.originalBytes());
  EXPECT_EQ(QDir(song_.folder()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
            (QStringList{QStringLiteral("link.mid"), QStringLiteral("song.mid")}));
}

TEST_F(MidifileSave, SaveAsMakesTheNewFileTheDocumentsFile) {
  const QString newName = song_.beside(QStringLiteral("copia.mid"));
  midifile_.setFileName(newName);
  ASSERT_TRUE(midifile_.SaveFileAs()) << describeError(midifile_);
  ASSERT_TRUE(selects(midifile_, song::NoteOn) && midifile_.setEventData2(2) && midifile_.UpdateEvent());
  ASSERT_TRUE(midifile_.SaveFile()) << describeError(midifile_);
  expectOriginalUntouched();
  EXPECT_EQ(eventLines(readBack(newName)), eventLines(songWith(song::NoteOn, smf::channelEvent(0, 0x92, 60, 2))));
}

}  // namespace
}  // namespace midifile_test
