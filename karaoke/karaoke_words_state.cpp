#include "karaoke/karaoke_words_state.h"

#include <QGuiApplication>
#include <QScreen>

namespace karaoke {

KaraokeWordsState& KaraokeWords() {
  static KaraokeWordsState state;
  return state;
}

void GetScreenPixels() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  const QSize size = screen->geometry().size();
  KaraokeWords().ScreenWidthPixels = static_cast<std::int16_t>(size.width());
  KaraokeWords().ScreenHeightPixels = static_cast<std::int16_t>(size.height());
}

}  // namespace karaoke
