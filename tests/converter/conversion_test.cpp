// The conversion run: a song into "SYNCRO.MP3" with its dialogs, in batch karaoke mode with its
// "SYNCRO.LRC", every preset of the list, and the ends of a run that makes no MP3.

#include "platform/lameenc/library.h"
#include "tests/converter/render_window.h"
#include "tests/support/outside_tools.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

#include <atomic>

namespace {

using render_testing::RenderWindowTest;
using render_testing::twoToneSong;
using testing_support::runTool;

const QString kMp3 = QStringLiteral("SYNCRO.MP3");
const QString kLrc = QStringLiteral("SYNCRO.LRC");
const QString kRunTitle = QStringLiteral("Fast Brevanto Professional");

class Conversion : public RenderWindowTest {
 protected:
  // Yes at the confirmation, the output name, and the two "done" messages acknowledged.
  void convertTo(const QString& output) {
    dialogs_->answerMessage(forms::vbYes).answerFile(output).answerMessage().answerMessage();
    window().cmdsave_Click();
  }

  QStringList messageTexts() const {
    QStringList texts;
    for (const testing_support::ShownMessage& message : dialogs_->messages()) texts << message.text;
    return texts;
  }

  // Seconds of audio mpg123 decodes from the file.
  double decodedSeconds(const QString& mp3) {
    const QString wav = folder_.file(QStringLiteral("decoded.wav"));
    runTool(QStringLiteral("mpg123"), {QStringLiteral("-q"), QStringLiteral("-w"), wav, mp3});
    return render_testing::soxDuration(wav);
  }

  static QJsonObject mp3Stream(const QString& mp3) {
    const QByteArray json = runTool(QStringLiteral("ffprobe"), {QStringLiteral("-v"), QStringLiteral("error"),
                                                                 QStringLiteral("-show_streams"), QStringLiteral("-of"),
                                                                 QStringLiteral("json"), mp3});
    return QJsonDocument::fromJson(json).object()[QStringLiteral("streams")].toArray().at(0).toObject();
  }
};

TEST_F(Conversion, BatchKaraokeTurnsAKaraokeFileIntoAnMp3WithItsLyrics) {
  prepareFile(testing_support::copyTestData(QStringLiteral("twinkle.kar"), folder_.path()));
  window().OptK[2]->setChecked(true);
  const QString output = folder_.file(QStringLiteral("Twinkle.mp3"));
  convertTo(output);

  EXPECT_EQ(messageTexts(), (QStringList{QStringLiteral("Confermi"), QStringLiteral("Done! Prima Fase"),
                                         QStringLiteral("Done! Brevanto")}));
  EXPECT_EQ(dialogs_->messages()[0].style, 36);
  EXPECT_EQ(dialogs_->messages()[0].title, QStringLiteral("Brevanto"));
  EXPECT_EQ(dialogs_->messages()[2].style, 32);
  EXPECT_EQ(dialogs_->messages()[2].title, kRunTitle);
  const forms::FileDialogRequest& request = dialogs_->fileRequests().back();
  EXPECT_EQ(request.title, QStringLiteral("Save MP3 File As"));
  EXPECT_EQ(request.filter, QStringLiteral("File MP3 (*.MP3)|*.MP3"));
  EXPECT_EQ(request.flags, forms::OFN_OVERWRITEPROMPT);
  EXPECT_EQ(window().Mp3OutputName, output);

  EXPECT_NEAR(decodedSeconds(handOffFile(kMp3)), 50.0, 1.0) << "the whole song";
  EXPECT_TRUE(fileBytes(handOffFile(kLrc)).startsWith("[00:02]TWINKLE, TWINKLE LITTLE STAR; \r\n"));
  EXPECT_EQ(fileBytes(output), fileBytes(handOffFile(kMp3))) << "the MP3 is at the chosen name at once";
  EXPECT_TRUE(window().cmdOpenFP->isEnabled());
  EXPECT_TRUE(window().mnuconf->menuAction()->isEnabled());
  EXPECT_FALSE(window().cmdsave->isEnabled());
  EXPECT_FALSE(window().CmdPlay->isEnabled());
  EXPECT_FALSE(window().LblExtr[0]->isVisibleTo(&window()));
}

TEST_F(Conversion, ABatchExtractionThatFailsIsReportedAndTheRunGoesOnToTheMp3) {
  prepareSong(twoToneSong(1));
  ASSERT_TRUE(QDir(folder_.path()).mkdir(kLrc));  // a folder holds the name
  window().OptK[2]->setChecked(true);
  const QString output = folder_.file(QStringLiteral("out.mp3"));
  dialogs_->answerMessage(forms::vbYes).answerMessage().answerFile(output).answerMessage().answerMessage();
  window().cmdsave_Click();

  const QStringList texts = messageTexts();
  ASSERT_EQ(texts.size(), 4);
  EXPECT_TRUE(texts[1].contains(kLrc)) << texts[1].toStdString();
  EXPECT_EQ(texts.mid(2), (QStringList{QStringLiteral("Done! Prima Fase"), QStringLiteral("Done! Brevanto")}));
  EXPECT_NEAR(decodedSeconds(output), 1.0, 0.1);
}

TEST_F(Conversion, ACancelledSaveDialogEndsTheRunWithTheLyricsAlreadyWritten) {
  prepareSong(render_testing::twoToneSong(1));
  window().Mp3OutputName = QStringLiteral("/earlier/run.mp3");
  window().OptK[2]->setChecked(true);
  dialogs_->answerMessage(forms::vbYes).cancelFile().answerMessage();
  window().cmdsave_Click();

  EXPECT_EQ(messageTexts(), (QStringList{QStringLiteral("Confermi"), QStringLiteral("Annullato!")}));
  EXPECT_EQ(dialogs_->messages()[1].style, 0);
  EXPECT_EQ(dialogs_->messages()[1].title, QStringLiteral("Brevanto"));
  EXPECT_TRUE(QFile::exists(handOffFile(kLrc)));
  EXPECT_FALSE(QFile::exists(handOffFile(kMp3)));
  EXPECT_FALSE(QFile::exists(handOffFile(QStringLiteral("newwave.wav")))) << "no render";
  EXPECT_EQ(window().Mp3OutputName, QStringLiteral("/earlier/run.mp3"));
  EXPECT_FALSE(window().CmdPlay->isEnabled());
  EXPECT_FALSE(window().cmdsave->isEnabled());
  EXPECT_TRUE(window().cmdOpenFP->isEnabled());
}

TEST_F(Conversion, NoAtTheConfirmationChangesNothing) {
  prepareSong(twoToneSong(1));
  dialogs_->answerMessage(forms::vbNo);
  window().cmdsave_Click();
  EXPECT_TRUE(window().cmdsave->isEnabled());
  EXPECT_TRUE(window().CmdPlay->isEnabled());
  EXPECT_FALSE(QFile::exists(handOffFile(QStringLiteral("newwave.wav"))));
}

TEST_F(Conversion, AnEncoderFailureIsReportedWithItsNumberAndNoMp3IsLeft) {
  prepareSong(twoToneSong(2));
  lameenc::Library failing = lameenc::lameLibrary();
  // From the third chunk on, in the encode during the render and in the run's own encode.
  std::atomic<int> chunks = 0;
  failing.beEncodeChunk = [&chunks, real = failing.beEncodeChunk](HBE_STREAM stream, std::uint32_t samples,
                                                                    const std::int16_t* input, std::uint8_t* output,
                                                                    std::uint32_t* outputBytes) -> BE_ERR {
    if (++chunks >= 3) return BE_ERR_INVALID_HANDLE;
    return real(stream, samples, input, output, outputBytes);
  };
  const lameenc::ScopedLibraryReplacement replacement(failing);
  dialogs_->answerMessage(forms::vbYes).answerFile(folder_.file(QStringLiteral("out.mp3"))).answerMessage();
  dialogs_->answerMessage();
  window().cmdsave_Click();

  ASSERT_EQ(dialogs_->messages().size(), 3U);
  EXPECT_EQ(dialogs_->messages()[1].text, QStringLiteral("Done! Prima Fase"));
  const QString report = dialogs_->messages()[2].text;
  EXPECT_TRUE(report.contains(QStringLiteral("29774"))) << report.toStdString();
  EXPECT_TRUE(report.contains(QStringLiteral("LAME handle is invalid"))) << report.toStdString();
  EXPECT_TRUE(report.contains(QStringLiteral(".lameConvert"))) << report.toStdString();
  EXPECT_EQ(dialogs_->messages()[2].style, 48);
  EXPECT_FALSE(QFile::exists(handOffFile(kMp3))) << "the partial MP3 is deleted";
  EXPECT_TRUE(window().cmdOpenFP->isEnabled());
  EXPECT_FALSE(window().LblExtr[0]->isVisibleTo(&window()));
}

TEST_F(Conversion, AnMp3ThatCannotReachTheChosenNameIsReportedWithoutDone) {
  prepareSong(twoToneSong(1));
  const QString output = folder_.file(QStringLiteral("locked.mp3"));
  {
    QFile locked(output);
    ASSERT_TRUE(locked.open(QIODevice::WriteOnly));
    locked.write("mine");
  }
  QFile::setPermissions(output, QFile::ReadOwner);
  dialogs_->answerMessage(forms::vbYes).answerFile(output).answerMessage().answerMessage();
  window().cmdsave_Click();

  ASSERT_EQ(dialogs_->messages().size(), 3U);
  EXPECT_TRUE(dialogs_->messages()[2].text.contains(output)) << dialogs_->messages()[2].text.toStdString();
  EXPECT_EQ(dialogs_->messages()[2].style, 48);
  EXPECT_EQ(fileBytes(output), QByteArray("mine"));
  EXPECT_TRUE(QFile::exists(handOffFile(kMp3))) << "the hand-off file stays";
  EXPECT_TRUE(window().cmdOpenFP->isEnabled());
}

TEST_F(Conversion, TheMp3EncodedDuringTheRenderIsTheOneTheWavFileGives) {
  prepareSong(twoToneSong(3));
  lameenc::Library counting = lameenc::lameLibrary();
  std::atomic<int> streams = 0;
  counting.beInitStream = [&streams, real = counting.beInitStream](const BE_CONFIG* config, std::uint32_t* samples,
                                                                   std::uint32_t* bufferSize, HBE_STREAM* stream) {
    ++streams;
    return real(config, samples, bufferSize, stream);
  };
  {
    const lameenc::ScopedLibraryReplacement replacement(counting);
    convertTo(folder_.file(QStringLiteral("out.mp3")));
  }
  EXPECT_EQ(streams, 1) << "one encode, during the render";
  EXPECT_FALSE(QFile::exists(handOffFile(QStringLiteral("SYNCRO.MP3.part"))));

  encoder::cLameEncoder sequential;
  sequential.EncodingPreset(window().m_cEncoder->EncodingPreset());
  sequential.WavFile(handOffFile(QStringLiteral("newwave.wav")));
  sequential.Mp3File(folder_.file(QStringLiteral("sequential.mp3")));
  sequential.Encode();
  EXPECT_TRUE(fileBytes(handOffFile(kMp3)) == fileBytes(folder_.file(QStringLiteral("sequential.mp3"))));
}

TEST_F(Conversion, ARenderThatCannotWriteItsFileEndsTheRunBeforeTheEncoder) {
  prepareSong(twoToneSong(1));
  ASSERT_TRUE(QDir(folder_.path()).mkdir(QStringLiteral("newwave.wav")));  // a folder holds the name
  dialogs_->answerMessage(forms::vbYes).answerFile(folder_.file(QStringLiteral("out.mp3"))).answerMessage();
  window().cmdsave_Click();

  ASSERT_EQ(dialogs_->messages().size(), 2U);
  EXPECT_TRUE(dialogs_->messages()[1].text.contains(QStringLiteral("newwave.wav")));
  EXPECT_FALSE(QFile::exists(handOffFile(kMp3)));
}

TEST_F(Conversion, AWaveRenderIsEncodedAsItIsWithoutRenderingAgain) {
  prepareSong(twoToneSong(1));
  renderWithWaveButton();
  const QByteArray rendered = fileBytes(handOffFile(QStringLiteral("newwave.wav")));
  window().Check1[0]->setChecked(false);  // changes after the render do not count
  convertTo(folder_.file(QStringLiteral("out.mp3")));
  EXPECT_EQ(fileBytes(handOffFile(QStringLiteral("newwave.wav"))), rendered);
  EXPECT_NEAR(decodedSeconds(handOffFile(kMp3)), 1.0, 0.1);
}

TEST_F(Conversion, TheKaraokeModeDecidesTheLiveCapture) {
  window();
  window().OptK[1]->setChecked(true);
  EXPECT_TRUE(window().Qorv->isChecked());
  window().OptK[2]->setChecked(true);
  EXPECT_FALSE(window().Qorv->isChecked());
}

TEST_F(Conversion, TheSettingListsTakeTheUsersPick) {
  window();
  dialogs_->answerMessage().answerMessage();
  window().CmbFreq->setCurrentIndex(2);
  window().CmbFreq_Click();
  window().Combo2->setCurrentIndex(window().Combo2->count() - 1);
  window().Combo2_Click();
  EXPECT_EQ(window().OutputSampleRate, 96000);
  EXPECT_EQ(window().Mp3BitRate, 8000);
  EXPECT_EQ(window().Combo2->count(), 40);
  EXPECT_EQ(window().Combo2->itemText(0), QStringLiteral("320"));
  EXPECT_FALSE(window().CmbFreq->isVisibleTo(&window()));
  EXPECT_EQ(dialogs_->messages()[0].text, QStringLiteral("Frequency setup"));
  EXPECT_EQ(dialogs_->messages()[1].text, QStringLiteral("Mp3 Setup"));
}

TEST_F(Conversion, TheEncoderStartsWithTheStandardPreset) {
  EXPECT_EQ(window().cboOption->count(), 16);
  EXPECT_EQ(window().cboOption->currentIndex(), 3);
  EXPECT_EQ(window().m_cEncoder->EncodingPreset(), 6);
  window().cboOption->setCurrentIndex(15);
  EXPECT_EQ(window().m_cEncoder->EncodingPreset(), 12);
}

struct PresetCase {
  int row;
  const char* caption;
  int sampleRate;
  int cbrBitRate;  // 0: a variable or average bit rate
};

class EveryPreset : public Conversion, public testing::WithParamInterface<PresetCase> {};

TEST_P(EveryPreset, GivesAnMp3ThatDecodes) {
  prepareSong(twoToneSong(2));
  renderWithWaveButton();
  dialogs_->answerMessage();
  window().Combo2->setCurrentIndex(window().Combo2->findText(QStringLiteral("192")));
  window().Combo2_Click();
  window().cboOption->setCurrentIndex(GetParam().row);
  ASSERT_EQ(window().cboOption->currentText(), QString::fromLatin1(GetParam().caption));
  convertTo(folder_.file(QStringLiteral("out.mp3")));

  const QString mp3 = handOffFile(kMp3);
  EXPECT_NEAR(decodedSeconds(mp3), 2.0, 0.1);
  const QJsonObject stream = mp3Stream(mp3);
  EXPECT_EQ(stream[QStringLiteral("codec_name")].toString(), QStringLiteral("mp3"));
  EXPECT_EQ(stream[QStringLiteral("sample_rate")].toString().toInt(), GetParam().sampleRate);
  if (GetParam().cbrBitRate != 0) {
    EXPECT_EQ(stream[QStringLiteral("bit_rate")].toString().toInt(), GetParam().cbrBitRate);
  }
}

INSTANTIATE_TEST_SUITE_P(
    List, EveryPreset,
    testing::Values(PresetCase{0, "(Defaults)", 44100, 128000},
                    PresetCase{1, "Voice Quality (VBR 32kHz, 100-140kbps)", 32000, 0},
                    PresetCase{2, "R3 Mix Quality (VBR 44.1kHz, 190-200kbps)", 44100, 0},
                    PresetCase{3, "Standard (VBR 44.1kHz, 170-210kbps)", 44100, 0},
                    PresetCase{4, "Standard Fast (VBR 44.1kHz, 170-210kbps)", 44100, 0},
                    PresetCase{5, "Extreme (VBR 44.1kHz 200-240kbps)", 44100, 0},
                    PresetCase{6, "Extreme Fast (VBR 44.1kHz 200-240kbps)", 44100, 0},
                    PresetCase{7, "Insane (CBR 44.1kHz 320kbps)", 44100, 320000},
                    PresetCase{8, "Normal Quality (CBR 44.1kHz, 128kbps)", 44100, 128000},
                    PresetCase{9, "Low Quality (CBR 44.1kHz, 128kbps)", 44100, 128000},
                    PresetCase{10, "Medium Quality (CBR 44.1kHz, 128kbps)", 44100, 0},
                    PresetCase{11, "Medium Fast (CBR 44.1kHz, 128kbps)", 44100, 0},
                    PresetCase{12, "High Quality (CBR 44.1kHz, 128kbps)", 44100, 128000},
                    PresetCase{13, "Very High Quality (CBR 44.1kHz, 128kbps, very slow)", 44100, 128000},
                    PresetCase{14, "ABR (Must set bit rate)", 44100, 0},
                    PresetCase{15, "CBR (Must set bit rate)", 44100, 192000}));

}  // namespace
