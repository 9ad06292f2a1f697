#include "tests/karaoke/karaoke_fixture.h"

#include <QCoreApplication>
#include <QEvent>

namespace karaoke_testing {
namespace {

template <typename Match>
std::optional<int> rightmost(const QImage& image, const QRect& area, Match match) {
  std::optional<int> found;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.right(); x >= area.left() && (!found || x > *found); --x) {
      if (match(image.pixel(x, y))) found = x;
    }
  }
  return found;
}

}  // namespace

void KaraokeTest::SetUp() { karaoke::KaraokeWords() = {}; }

void KaraokeTest::TearDown() {
  karaoke::UnloadWordsFullScreenWindow();
  runDeferredDeletes();
  karaoke::KaraokeWords() = {};
  EXPECT_TRUE(dialogs_->allAnswersUsed()) << "a scripted answer was never asked for";
}

void KaraokeTest::fillLines(const std::vector<std::string>& lines, std::int16_t current) {
  karaoke::KaraokeWordsState& state = karaoke::KaraokeWords();
  state.LyricLines = lines;
  state.LastLineIndex = static_cast<std::int16_t>(lines.size() - 1);
  state.CurrentLineIndex = current;
  state.LyricsLoaded = -1;
  state.LyricEvents = {karaoke::LyricEvent{1}};
}

void KaraokeTest::runDeferredDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

QRect band(const QImage& image, int top, int height) { return QRect(0, top, image.width(), height) & image.rect(); }

int countPixels(const QImage& image, QRgb color, const QRect& area) {
  int count = 0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) count += image.pixel(x, y) == color ? 1 : 0;
  }
  return count;
}

std::optional<int> rightmostPixel(const QImage& image, QRgb color, const QRect& area) {
  return rightmost(image, area, [color](QRgb pixel) { return pixel == color; });
}

std::optional<int> rightmostOther(const QImage& image, QRgb background, const QRect& area) {
  return rightmost(image, area, [background](QRgb pixel) { return pixel != background; });
}

}  // namespace karaoke_testing
