#pragma once
// A fresh karaoke words window and state per test, scripted dialogs, and the pixel questions
// the tests ask of the window's back buffer.

#include "karaoke/frm_words_full_screen.h"
#include "tests/support/scripted_dialogs.h"

#include <QImage>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace karaoke_testing {

class KaraokeTest : public testing::Test {
 public:
  void SetUp() override;
  void TearDown() override;

  karaoke::frmWordsFullScreen& window() { return karaoke::WordsFullScreenWindow(); }

  // Gives the state the lines, loaded, with line current being sung; the window is not touched.
  static void fillLines(const std::vector<std::string>& lines, std::int16_t current);

  // Destroys windows that unloaded themselves, as the event loop would.
  static void runDeferredDeletes();

 protected:
  testing_support::ScopedScriptedDialogs dialogs_;
};

// Rows [top, top + height) of the image, clipped to it.
QRect band(const QImage& image, int top, int height);

int countPixels(const QImage& image, QRgb color, const QRect& area);

// The largest x of a pixel of exactly that colour in the area; none when there is none.
std::optional<int> rightmostPixel(const QImage& image, QRgb color, const QRect& area);

// The largest x of a pixel that is not the colour.
std::optional<int> rightmostOther(const QImage& image, QRgb background, const QRect& area);

}  // namespace karaoke_testing
