#pragma once
// Icon handles of the common-dialog class: the Long values in its hIcon property stand for
// icons kept here. A handle stays valid until it is destroyed and is never reused, so a stale
// handle finds nothing. Window thread only.

#include <QImage>
#include <QPixmap>
#include <QString>

#include <cstdint>

namespace dialogs {

// Keeps icon and returns its new handle (never 0).
std::int32_t addIcon(const QImage& icon);
// The icon of handle; a null pixmap for 0 or a handle that names no icon.
QPixmap iconOf(std::int32_t handle);
void destroyIcon(std::int32_t handle);

// The images of an icon file at index (0 the first) in the large (32) and small (16) sizes;
// a null pair when the file holds no such image.
struct ExtractedIcons {
  QImage large;
  QImage small;
};
ExtractedIcons extractIcons(const QString& file, int index);

}  // namespace dialogs
