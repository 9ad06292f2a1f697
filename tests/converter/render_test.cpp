// Rendering the song into "newwave.wav": the file's header and sizes, the song's own tempo map
// scaled by the tempo slider, the mixer in the render, one render at a time, and the copy.

#include "converter/settings_file.h"
#include "platform/audio/call_log.h"
#include "tests/converter/render_window.h"
#include "tests/support/outside_tools.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <QtEndian>
#include <gmock/gmock.h>

namespace {

using render_testing::RenderWindowTest;
using render_testing::soxDuration;
using render_testing::toneLevel;
using render_testing::twoToneSong;
using testing_support::MidiFixture;
using testing_support::runTool;

const QString kWave = QStringLiteral("newwave.wav");

class Render : public RenderWindowTest {};

// WAV header fields are little-endian whatever the machine is. The offset is not checked, so
// callers first assert that the file is longer than its 44-byte header.
std::uint32_t u32At(const QByteArray& bytes, int offset) {
  return qFromLittleEndian<std::uint32_t>(bytes.constData() + offset);
}

TEST_F(Render, TheWaveButtonWritesA16BitStereoPcmFileWhoseSizesMatchItsLength) {
  prepareSong(twoToneSong(1));
  renderWithWaveButton();

  const QString path = handOffFile(kWave);
  const QByteArray wav = fileBytes(path);
  ASSERT_GT(wav.size(), 44);
  // The field at 4 counts everything after the first 8 bytes and the field at 40 the samples
  // alone. With 176400 bytes of samples the file has 176444 bytes, and the fields hold 176436 and
  // 176400.
  EXPECT_EQ(u32At(wav, 4), static_cast<std::uint32_t>(wav.size() - 8));
  EXPECT_EQ(u32At(wav, 40), static_cast<std::uint32_t>(wav.size() - 44));
  EXPECT_EQ(u32At(wav, 16), 16U) << "a 16-byte format chunk";
  // 44100 frames of two channels with 2 bytes each.
  EXPECT_EQ(u32At(wav, 28), 176400U) << "bytes per second";
  EXPECT_EQ(runTool(QStringLiteral("soxi"), {QStringLiteral("-t"), path}).trimmed(), "wav");
  EXPECT_EQ(runTool(QStringLiteral("soxi"), {QStringLiteral("-r"), path}).trimmed(), "44100");
  EXPECT_EQ(runTool(QStringLiteral("soxi"), {QStringLiteral("-c"), path}).trimmed(), "2");
  EXPECT_EQ(runTool(QStringLiteral("soxi"), {QStringLiteral("-b"), path}).trimmed(), "16");
  EXPECT_EQ(runTool(QStringLiteral("soxi"), {QStringLiteral("-e"), path}).trimmed(), "Signed Integer PCM");
  // soxi counts a sample once for both channels, so each one takes 4 bytes of the file.
  EXPECT_EQ(runTool(QStringLiteral("soxi"), {QStringLiteral("-s"), path}).trimmed().toLongLong() * 4, wav.size() - 44);
  EXPECT_NEAR(soxDuration(path), 1.0, 0.01);
  EXPECT_GT(toneLevel(wav, 441), 0.002) << "the song sounds";

  // Exactly two prompts are expected: the confirmation before the render and the notice after it.
  // The save dialog is logged apart, among the file requests.
  ASSERT_EQ(dialogs_->messages().size(), 2U);
  EXPECT_EQ(dialogs_->messages()[0].text, QStringLiteral("Confermi"));
  EXPECT_EQ(dialogs_->messages()[0].style, 36);
  EXPECT_EQ(dialogs_->messages()[0].title, QStringLiteral("Midi To Wave "));
  EXPECT_EQ(dialogs_->messages()[1].text, QStringLiteral("Midi to Wave Done!"));
  EXPECT_EQ(dialogs_->messages()[1].style, 0);
  EXPECT_EQ(dialogs_->messages()[1].title, QStringLiteral("Fast Brevanto KARAOKE"));
  EXPECT_EQ(dialogs_->fileRequests().back().title, QStringLiteral("Save WAVE File As"));
  EXPECT_EQ(dialogs_->fileRequests().back().flags, forms::OFN_OVERWRITEPROMPT);
  EXPECT_TRUE(window().WaveRendered);
  EXPECT_FALSE(window().CmdPlay->isEnabled());
  EXPECT_FALSE(window().cmdsave->isEnabled());
  EXPECT_FALSE(window().btnConvert->isEnabled()) << "outside multi-SoundFont mode";
  EXPECT_TRUE(window().cmdOpenFP->isEnabled());
  EXPECT_FALSE(window().LblExtr[1]->isVisibleTo(&window()));
  EXPECT_EQ(window().lblStrFile->text(), QStringLiteral("Streaming file: newwave.wav [%1 bytes]").arg(wav.size()))
      << "the file written, as large as it is";
}

TEST_F(Render, AWaveRenderLeavesOnlyTheWavFileBehind) {
  prepareSong(twoToneSong(3));
  // Listed after the song is prepared, so the song file and the SoundFont are already in it and
  // just the render's own output can differ.
  const QStringList before = QDir(folder_.path()).entryList(QDir::Files | QDir::Hidden);
  renderWithWaveButton();
  QStringList expected = before;
  expected << kWave;
  // The listing comes back in name order, so the added name has to be sorted into place before the
  // two are compared.
  expected.sort();
  EXPECT_EQ(QDir(folder_.path()).entryList(QDir::Files | QDir::Hidden), expected)
      << "no MP3 is made when none was asked for";
}

TEST_F(Render, NoAtTheConfirmationChangesNothing) {
  prepareSong(twoToneSong(1));
  // Just the one answer is queued; a refused render must ask for nothing more.
  dialogs_->answerMessage(forms::vbNo);
  window().btnConvert_Click();
  EXPECT_FALSE(QFile::exists(handOffFile(kWave)));
  EXPECT_FALSE(window().WaveRendered);
  EXPECT_TRUE(window().btnConvert->isEnabled());
}

// A slider position with the length it should give the same song.
struct TempoCase {
  const char* what;
  int tempoSliderValue;  // 10: the song's own tempo
  double seconds;
};

class RenderTempo : public RenderWindowTest, public testing::WithParamInterface<TempoCase> {};

TEST_P(RenderTempo, TheRenderFollowsTheSongsTempoChangesScaledByTheSlider) {
  // Two beats at 120 BPM, then two at 240 BPM: 1.5 s at the song's own tempo.
  MidiFixture song(480);
  song.track().tempo(500000).controller(0, 7, 100).noteOn(0, 69, 100);
  // 960 ticks are two beats of 0.5 s, and the next 960 are two beats of 0.25 s. A render that kept
  // the first tempo throughout would last 2.0 s instead of 1.5 s.
  song.at(960).tempo(250000).at(1920).noteOff(0, 69);
  prepareSong(song);
  window().sldTempo->setSliderPosition(GetParam().tempoSliderValue);
  window().sldTempo_Scroll();
  renderWithWaveButton();
  EXPECT_NEAR(soxDuration(handOffFile(kWave)), GetParam().seconds, 0.01) << GetParam().what;
}

// A higher slider value means slower: 1.5 s at half speed is 3.0 s, and 1.5 s at one and a half
// times the speed is 1.0 s.
INSTANTIATE_TEST_SUITE_P(Slider, RenderTempo,
                         testing::Values(TempoCase{"own tempo", 10, 1.5}, TempoCase{"half speed", 20, 3.0},
                                         TempoCase{"one and a half times as fast", 0, 1.0}));

TEST_F(Render, AMutedChannelIsSilentAndATransposedChannelMovesInTheRender) {
  prepareSong(twoToneSong(1));
  window().Check1[1]->setChecked(false);
  window().StoneSingle[0]->setValue(-12);  // an octave up
  renderWithWaveButton();

  const QByteArray wav = fileBytes(handOffFile(kWave));
  // 882 Hz is twice channel 0's own 441 Hz. This absolute level comes first because the next two
  // checks are relative to it and would mean little in a silent file.
  EXPECT_GT(toneLevel(wav, 882), 0.002) << "channel 0 an octave up";
  EXPECT_LT(toneLevel(wav, 441), toneLevel(wav, 882) / 20) << "channel 0 not at its own pitch";
  EXPECT_LT(toneLevel(wav, 220.5), toneLevel(wav, 882) / 20) << "channel 1 muted";
}

TEST_F(Render, TheCopyHasTheBytesOfTheRenderedFile) {
  prepareSong(twoToneSong(1));
  const QString copy = folder_.file(QStringLiteral("my song.wav"));
  // The answers are used in this order: Yes to the confirmation, the "done" notice dismissed, then
  // the path for the copy.
  dialogs_->answerMessage(forms::vbYes).answerMessage().answerFile(copy);
  window().btnConvert_Click();
  EXPECT_EQ(fileBytes(copy), fileBytes(handOffFile(kWave)));
  // The rendered file must stay in place: it is copied, not moved.
  EXPECT_TRUE(QFile::exists(handOffFile(kWave)));
}

TEST_F(Render, ACopyThatCannotBeWrittenIsReported) {
  prepareSong(twoToneSong(1));
  const QString copy = folder_.file(QStringLiteral("locked.wav"));
  {
    // The inner block closes the file, and so writes "mine" to disk, before the permissions
    // change.
    QFile locked(copy);
    ASSERT_TRUE(locked.open(QIODevice::WriteOnly));
    locked.write("mine");
  }
  QFile::setPermissions(copy, QFile::ReadOwner);
  // The fourth answer is for the error message that follows the failed copy; it is the third
  // message, as the file dialog is counted apart.
  dialogs_->answerMessage(forms::vbYes).answerMessage().answerFile(copy).answerMessage();
  window().btnConvert_Click();
  ASSERT_EQ(dialogs_->messages().size(), 3U);
  EXPECT_TRUE(dialogs_->messages()[2].text.contains(copy));
  EXPECT_EQ(fileBytes(copy), QByteArray("mine"));
}

TEST_F(Render, PlaybackStopsBeforeARenderStarts) {
  window();
  // Thirty seconds give the song time to be still playing when the render is asked for.
  const HSTREAM playing = openSong(saveSong(twoToneSong(30)));
  window().CmdPlay_Click();
  ASSERT_TRUE(isPlaying(playing));
  window().CmdMulti_Click();  // the Wave button is enabled during playback in this mode
  renderWithWaveButton();
  // The stream has to be freed, not just stopped.
  EXPECT_TRUE(isFreed(playing));
  EXPECT_FALSE(window().Playing);
  // The full length shows that the render starts at the beginning of the song and not where
  // playback had got to.
  EXPECT_NEAR(soxDuration(handOffFile(kWave)), 30.0, 0.01);
}

TEST_F(Render, ASecondRenderIsRefusedWhileOneRuns) {
  prepareSong(twoToneSong(2));
  window().CmdMulti_Click();
  // Counted so that the test fails if the timer never fires during the render; without it, a click
  // that never happened would look like a refused one.
  int refusedClicks = 0;
  // Runs at the render's first yield to the window: the Wave button is enabled in this mode.
  QTimer::singleShot(0, &window(), [&] {
    EXPECT_TRUE(window().btnConvert->isEnabled());
    window().btnConvert->click();
    ++refusedClicks;
  });
  renderWithWaveButton();  // a second confirmation would be an unexpected prompt
  EXPECT_EQ(refusedClicks, 1);
  EXPECT_NEAR(soxDuration(handOffFile(kWave)), 2.0, 0.01);
  EXPECT_TRUE(window().btnConvert->isEnabled()) << "multi-SoundFont mode keeps it enabled";
}

TEST_F(Render, ClosingTheWindowDuringARenderLeavesACompleteFile) {
  prepareSong(twoToneSong(20));
  // The zero timer fires when the render first lets the event loop run, so the window is closed in
  // the middle of the work.
  QTimer::singleShot(0, &window(), [&] { window().Mnuexit_Click(); });
  dialogs_->answerMessage(forms::vbYes);  // no "done" and no copy follow
  window().btnConvert_Click();

  EXPECT_TRUE(processEnd_.ended());
  const QString path = handOffFile(kWave);
  const QByteArray wav = fileBytes(path);
  ASSERT_GT(wav.size(), 44);
  // Both size fields must match the bytes really written, so the header has to be completed even
  // when the render is cut short.
  EXPECT_EQ(u32At(wav, 4), static_cast<std::uint32_t>(wav.size() - 8));
  EXPECT_EQ(u32At(wav, 40), static_cast<std::uint32_t>(wav.size() - 44));
  EXPECT_LT(soxDuration(path), 20.0) << "the blocks written before the window closed";
  EXPECT_FALSE(QFile::exists(handOffFile(QStringLiteral("SYNCRO.MP3.part")))) << "the MP3 encode stops with it";
}

TEST_F(Render, ASongThatCannotBeOpenedAnyMoreIsReportedWithoutDone) {
  prepareSong(twoToneSong(1));
  // Removed after the song was opened, so the failure comes when the render opens the file again.
  QFile::remove(window().MidiPath);
  // Yes to the confirmation, then a dismissal for the error message.
  dialogs_->answerMessage(forms::vbYes).answerMessage();
  window().btnConvert_Click();
  ASSERT_EQ(dialogs_->messages().size(), 2U);
  // Just the beginning is compared, which leaves the code itself open.
  EXPECT_TRUE(dialogs_->messages()[1].text.startsWith(QStringLiteral("Can't play the file\r\n\r\nBASS error code: ")));
  EXPECT_FALSE(window().WaveRendered) << "nothing for the conversion run to encode";
  EXPECT_TRUE(window().cmdOpenFP->isEnabled());
}

// The parameter chooses the button: false for the Wave button, true for the MP3 one.
class RenderWithoutSoundFont : public RenderWindowTest, public testing::WithParamInterface<bool> {};

// The settings name a main SoundFont that is gone: the song plays silent, and a render would be.
TEST_P(RenderWithoutSoundFont, IsRefusedNamingTheMissingSoundFont) {
  const bool mp3 = GetParam();
  window();
  const QString gone = folder_.file(QStringLiteral("gone.sf2"));
  {
    QFile settings(folder_.file(QStringLiteral("config.vlt")));
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write(*sondrel::settingsFileContent({QStringLiteral("OK"), gone, 44100, QString()}));
  }
  prepareSong(twoToneSong(1));
  // Makes sure that the main SoundFont really failed to load; otherwise the refusal below would be
  // tested on the wrong ground.
  ASSERT_EQ(window().MainFont, 0U);
  const QString output = folder_.file(QStringLiteral("out.mp3"));
  dialogs_->answerMessage(forms::vbYes);
  // The MP3 button also asks for an output path, between the confirmation and the refusal, so its
  // answer has to be queued at this place.
  if (mp3) dialogs_->answerFile(output);
  dialogs_->answerMessage();
  (mp3 ? window().cmdsave : window().btnConvert)->click();

  // The confirmation and the refusal, for both buttons.
  ASSERT_EQ(dialogs_->messages().size(), 2U) << "no \"done\" follows";
  EXPECT_TRUE(dialogs_->messages()[1].text.contains(gone)) << dialogs_->messages()[1].text.toStdString();
  EXPECT_EQ(dialogs_->messages()[1].style, forms::vbExclamation);
  EXPECT_FALSE(QFile::exists(handOffFile(kWave)));
  EXPECT_FALSE(QFile::exists(handOffFile(QStringLiteral("SYNCRO.MP3"))));
  // No output may appear even though the user had already chosen its path.
  EXPECT_FALSE(QFile::exists(output));
  EXPECT_FALSE(window().WaveRendered);
  EXPECT_TRUE(window().cmdOpenFP->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(WaveAndMp3, RenderWithoutSoundFont, testing::Bool());

TEST_F(Render, TheMixerIsSentOncePerBlockAndOnceAtTheFirstNote) {
  // 31 s with a long stretch without notes, where resends waiting for a note would pile up.
  MidiFixture song(480);
  // The first note ends after one beat and the next begins at beat 60, which leaves 29.5 s of
  // silence at 0.5 s a beat. The song ends at beat 62, or 31 s.
  song.track().tempo(500000).noteOn(0, 69, 100).at(480).noteOff(0, 69);
  song.at(60 * 480).noteOn(0, 69, 100).at(62 * 480).noteOff(0, 69);
  prepareSong(song);

  const audio::CallLog::Scope log;
  renderWithWaveButton();
  // Divides the sample bytes by the block size of 20000, rounding up so that a last partial block
  // counts. 31 s are 5468400 bytes, which make 273 full blocks and a partial one, so 274.
  const std::int64_t blocks = (fileBytes(handOffFile(kWave)).size() - 44 + 19999) / 20000;
  int mixerSends = 0;
  for (const audio::LoggedCall& call : audio::CallLog::callsOf("BASS_MIDI_StreamEvent")) {
    // Channel 0's reverb opens every sending of the mixer.
    if (call.arguments[0] == 0 && call.arguments[1] == MIDI_EVENT_REVERB) ++mixerSends;
  }
  int noteSyncs = 0;
  for (const audio::LoggedCall& call : audio::CallLog::callsOf("BASS_ChannelSetSync")) {
    // The type argument also carries flags, so the MIDI event bit is tested with a mask; the next
    // argument names the event the sync waits for.
    if ((call.arguments[0] & BASS_SYNC_MIDI_EVENT) != 0 && call.arguments[1] == MIDI_EVENT_NOTE) ++noteSyncs;
  }
  // One sync for the whole render; setting a new one with each block would add some 274 of them
  // here, all waiting through the silence for the same note.
  EXPECT_EQ(noteSyncs, 1);
  // Before every block, once at the first note, and before the pull that finds the end.
  EXPECT_LE(mixerSends, blocks + 2);
  // The lower bound shows that no block goes without its mixer settings. For 274 blocks, 274 to
  // 276 sends are accepted.
  EXPECT_GE(mixerSends, blocks);
}

TEST_F(Render, TheChosenDrumKitGoesToTheDrumChannelOnly) {
  MidiFixture song(480);
  song.track().tempo(500000).noteOn(3, 60, 100).noteOn(9, 36, 100).at(960).noteOff(3, 60).noteOff(9, 36);
  prepareSong(song);
  // The kit list is open for channel 9 while the instrument selector of channel 3 was used last.
  window().Drum();
  // Set after the kit list is opened, so that a render sending the kit to the last selected
  // channel would reach channel 3 and be caught.
  window().SelectedChannel = 3;
  window().LstDrum->setCurrentRow(1);
  window().CmdDrum_Click();

  const audio::CallLog::Scope log;
  renderWithWaveButton();
  std::vector<std::int64_t> kitChannels;
  for (const audio::LoggedCall& call : audio::CallLog::callsOf("BASS_MIDI_StreamEvent")) {
    // The kit in row 1 arrives as program 8, a value neither note setup of this song sends itself,
    // so it marks the kit's own events.
    if (call.arguments[1] == MIDI_EVENT_PROGRAM && call.arguments[2] == 8) kitChannels.push_back(call.arguments[0]);
  }
  // Needed because Each also matches an empty list, so a kit that was never sent would pass the
  // next check.
  ASSERT_FALSE(kitChannels.empty()) << "the kit is sent before every block";
  EXPECT_THAT(kitChannels, testing::Each(9));
}

TEST_F(Render, TheDrumChannelsOwnSoundFontKeepsItsDrumBankEntry) {
  prepareSong(twoToneSong(1));
  const QString channelFont = folder_.file(QStringLiteral("channel.sf2"));
  const QString drumFont = folder_.file(QStringLiteral("drums.sf2"));
  testing_support::Sf2Builder("Channel").preset(0, "Saw", testing_support::Waveform::Saw).writeTo(channelFont);
  testing_support::Sf2Builder("Drums").drumKit(0, "Kit", testing_support::Waveform::Noise).writeTo(drumFont);
  // The answers are taken in the order of the two clicks: the channel SoundFont for channel 2, the
  // drum one for channel 9.
  dialogs_->answerFile(channelFont).answerFile(drumFont);
  window().CmdSF2_Click(2);
  window().CmdSF2_Click(9);

  const audio::CallLog::Scope log;
  renderWithWaveButton();
  std::vector<audio::LoggedCall> streamLists;
  for (const audio::LoggedCall& call : audio::CallLog::callsOf("BASS_MIDI_StreamSetFonts")) {
    // A handle of 0 sets the library's default SoundFonts and not those of one stream, so such
    // calls are left out.
    if (call.handle != 0) streamLists.push_back(call);
  }
  ASSERT_EQ(streamLists.size(), 1U);
  const std::vector<std::int64_t>& entries = streamLists[0].arguments;
  // Each SoundFont is logged as three values, the font handle, preset and bank, so three
  // SoundFonts make nine. Index 2 is the first entry's bank, 5 the second's bank and 7 the third's
  // preset.
  ASSERT_EQ(entries.size(), 9U) << "two channel SoundFonts and the main one";
  EXPECT_EQ(entries[2], 0) << "channel 2's entry";
  EXPECT_EQ(entries[5], 128) << "channel 9's entry serves the drum bank";
  EXPECT_EQ(entries[7], -1) << "the main SoundFont, every preset";
}

}  // namespace
