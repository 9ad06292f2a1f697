// Drawing the four lines into the back buffer: the redraw from the state, the line choice, the
// sung part in the highlight colour, and the fonts narrowed to fit the window.

#include "karaoke/frm_words_full_screen.h"
#include "karaoke/words_canvas.h"
#include "karaoke/words_layout.h"
#include "platform/forms/rounding.h"
#include "platform/forms/song_text.h"
#include "platform/forms/windows_color.h"

#include <QFontMetricsF>
#include <QPainter>
#include <limits>

namespace karaoke {
namespace {

constexpr std::int16_t kLeftMargin = 10;
// The narrowing keeps this much of the client width free at the right.
constexpr int kRightMargin = 10;
// Below this character width a font keeps no proportions; a line that still does not fit is clipped.
constexpr std::int32_t kNarrowestWidth = 1;
constexpr std::uint32_t kRed = 0x000000FF;
constexpr std::uint32_t kSkyBlue = 0x00EBCE87;
constexpr std::uint32_t kWhite = 0x00FFFFFF;
constexpr int kTextFlags = Qt::AlignLeft | Qt::AlignTop;

}  // namespace

const QImage& frmWordsFullScreen::backBuffer() const { return canvas_->buffer(); }

void frmWordsFullScreen::SetDefaultColors() {
  KaraokeWordsState& state = KaraokeWords();
  if (state.SungColor == 0) state.SungColor = kRed;
  if (state.WordsBackColor == 0) state.WordsBackColor = kSkyBlue;
  if (state.PreviewColor == 0) state.PreviewColor = kWhite;
}

void frmWordsFullScreen::RedrawWords() {
  KaraokeWordsState& state = KaraokeWords();
  if (state.LyricLines.empty() || state.LyricsLoaded == 0) return;
  if (state.RedrawFromStart == -1) {
    state.LastWord = state.LyricLines.front();
    if (state.LyricEvents.empty()) return;
    state.LastWordStart = state.LyricEvents.front().WordStart;
  }
  TypeItX5(state.LastWord, state.LastWordStart, *this);
}

void frmWordsFullScreen::TypeItX5(const std::string& word, std::int32_t wordStart, frmWordsFullScreen& surface) {
  FirstLineLeft = kLeftMargin;
  OtherLinesLeft = kLeftMargin;
  const KaraokeWordsState& state = KaraokeWords();
  const std::optional<ShownLines> shown = chooseLines(state.LyricLines, state.LastLineIndex, state.CurrentLineIndex);
  if (!shown) return;
  if (wordStart < std::numeric_limits<std::int16_t>::min() || wordStart > std::numeric_limits<std::int16_t>::max()) {
    return;
  }
  const int start = wordStart == 0 ? 1 : wordStart;
  if (start == -1) return;

  const QString currentLine = forms::songText(shown->text[static_cast<std::size_t>(shown->currentSlot)]);
  const std::optional<QString> sung = sungPrefix(currentLine, forms::songText(word), start);
  if (!sung) return;
  const bool fullScreen = state.FullScreen != 0;
  const std::optional<LineTops> tops = lineTops(state.SizeMode, fullScreen, ClientHeightPx);
  if (!tops) return;

  surface.clearWindow();
  for (int slot = 0; slot < static_cast<int>(tops->size()); ++slot) {
    const std::optional<forms::LogFont> font = lineFont(state.SizeMode, fullScreen, slot);
    if (!font) return;
    WordsFont = *font;
    const bool current = slot == shown->currentSlot;
    const QString text = current ? currentLine : forms::songText(shown->text[static_cast<std::size_t>(slot)]);
    surface.drawLine(slot, text, current ? *sung : QString(), slot < shown->currentSlot, (*tops)[slot]);
  }
  surface.refreshWindow();
}

void frmWordsFullScreen::drawLine(int slot, const QString& text, const QString& sungPart, bool wholeLineSung,
                                  int top) {
  const KaraokeWordsState& state = KaraokeWords();
  const QFont font = narrowedFont(text);
  QPainter painter(&canvas_->buffer());
  painter.setFont(font);
  // Right and bottom stay at the client area's edges: a line is clipped there, never wrapped.
  const auto lineRect = [this, top](int left) { return QRect(QPoint(left, top), DrawRect.bottomRight()); };

  std::uint32_t color = state.CurrentPairColor;
  if (wholeLineSung) color = state.SungColor;
  if (slot >= 2) color = state.PreviewColor;
  painter.setPen(forms::toColor(color));
  painter.drawText(lineRect(slot == 0 ? FirstLineLeft : OtherLinesLeft), kTextFlags, text);
  if (!sungPart.isEmpty()) {
    painter.setPen(forms::toColor(state.SungColor));
    painter.drawText(lineRect(FirstLineLeft), kTextFlags, sungPart);
  }
}

QFont frmWordsFullScreen::narrowedFont(const QString& text) {
  const auto fits = [this, &text](const QFont& font) {
    return forms::roundHalfEven(QFontMetricsF(font).horizontalAdvance(text)) <= ClientWidthPx - kRightMargin;
  };
  QFont font = forms::createFont(WordsFont);
  while (!fits(font) && WordsFont.Width > kNarrowestWidth) {
    --WordsFont.Width;
    font = forms::createFont(WordsFont);
  }
  return font;
}

void frmWordsFullScreen::clearWindow() { canvas_->Cls(backColor_); }

void frmWordsFullScreen::refreshWindow() { canvas_->update(); }

}  // namespace karaoke
