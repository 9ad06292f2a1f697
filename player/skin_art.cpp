#include "player/skin_art.h"

#include <QString>

namespace player {

QImage skinArt(SkinArt which) {
  const auto file = [which] {
    switch (which) {
      case SkinArt::Botones: return "botones";
      case SkinArt::Menu: return "menu";
      case SkinArt::Discos: return "discos";
      case SkinArt::Panel: return "panel";
      case SkinArt::MiniBotones: return "mini_botones";
      case SkinArt::MiniPanel: return "mini_panel";
    }
    return "";
  }();
  return QImage(QStringLiteral(":/skin/%1.png").arg(QLatin1String(file)));
}

}  // namespace player
