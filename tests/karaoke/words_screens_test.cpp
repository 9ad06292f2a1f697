// Real songs' words on the shown window: twinkle.kar in two sizes and over the whole screen,
// and Schubert's German words. With SONDREL_SCREENSHOTS naming a folder, each screen is saved
// there as it is shown (run under a real display server to see the window as its user would).

#include "platform/forms/song_text.h"
#include "tests/karaoke/karaoke_fixture.h"
#include "tests/karaoke/song_words.h"
#include "tests/support/test_paths.h"

#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

namespace karaoke_testing {
namespace {

constexpr QRgb kRed = qRgb(255, 0, 0);

class RealSongs : public KaraokeTest {
 protected:
  // Shows the window with the current line sung up to the word and checks the highlight is on
  // the screen's picture of it.
  void showSung(const std::string& word, std::int32_t start, const QString& screenshotName) {
    karaoke::frmWordsFullScreen& form = window();
    form.TypeItX5(word, start, form);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QCoreApplication::processEvents();
    const QImage shown = form.grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_GT(countPixels(shown, kRed, shown.rect()), 0) << screenshotName.toStdString();
    saveScreenshot(screenshotName);
  }

  static void saveScreenshot(const QString& name) {
    const QString folder = qEnvironmentVariable("SONDREL_SCREENSHOTS");
    if (folder.isEmpty()) return;
    QDir().mkpath(folder);
    QScreen* screen = QGuiApplication::primaryScreen();
    EXPECT_TRUE(screen->grabWindow(0).save(QDir(folder).filePath(name + QStringLiteral(".png"))));
  }
};

TEST_F(RealSongs, TwinkleInTwoSizesAndFullScreen) {
  const std::vector<std::string> lines = songLines(testing_support::testDataFile(QStringLiteral("twinkle.kar")));
  ASSERT_GE(lines.size(), 4U);
  fillLines({lines.begin(), lines.begin() + 4}, 0);
  karaoke::frmWordsFullScreen& form = window();

  form.mnuKaraokeWindowsize_640_480_Click();
  showSung("little", 1, QStringLiteral("twinkle-640x480"));

  karaoke::KaraokeWords().CurrentLineIndex = 1;
  form.mnu_Fun_KaraokeWindowsize_800_600_Click();
  showSung("what", 1, QStringLiteral("twinkle-800x600-hole"));

  karaoke::KaraokeWords().CurrentLineIndex = 2;
  form.GoFullScreen();
  showSung("world", 1, QStringLiteral("twinkle-full-screen"));
}

TEST_F(RealSongs, SchubertsGermanWords) {
  const std::vector<std::string> lines =
      songLines(testing_support::testDataFile(QStringLiteral("Schubert_Standchen.mid")));
  ASSERT_GE(lines.size(), 8U);
  fillLines({lines.begin() + 4, lines.begin() + 8}, 0);
  ASSERT_TRUE(forms::songText(lines[4]).contains(QChar(0x00FC))) << "the file's UTF-8 reads as German";
  window().mnuKaraokeWindowsize_800_600_Click();
  showSung("Wip", 1, QStringLiteral("schubert-800x600"));
}

}  // namespace
}  // namespace karaoke_testing
