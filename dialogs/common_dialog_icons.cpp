#include "dialogs/common_dialog_icons.h"

#include <QImageReader>

#include <map>

namespace dialogs {
namespace {

struct IconTable {
  std::int32_t lastHandle = 0;
  // Images, not pixmaps: the table outlives the application object.
  std::map<std::int32_t, QImage> icons;
};

IconTable& table() {
  static IconTable value;
  return value;
}

}  // namespace

std::int32_t addIcon(const QImage& icon) {
  IconTable& icons = table();
  icons.icons[++icons.lastHandle] = icon;
  return icons.lastHandle;
}

QPixmap iconOf(std::int32_t handle) {
  const auto& icons = table().icons;
  const auto found = icons.find(handle);
  return found == icons.end() ? QPixmap() : QPixmap::fromImage(found->second);
}

void destroyIcon(std::int32_t handle) { table().icons.erase(handle); }

ExtractedIcons extractIcons(const QString& file, int index) {
  QImageReader reader(file);
  if (index > 0 && !reader.jumpToImage(index)) return {};
  const QImage image = reader.read();
  if (image.isNull()) return {};
  const auto scaled = [&image](int size) { return image.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation); };
  return {scaled(32), scaled(16)};
}

}  // namespace dialogs
