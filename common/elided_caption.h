#pragma once
// A push button of a fixed width whose caption is a name: a name too long for it ends in "…" and
// the tooltip holds all of it, so that the button never shows a slice cut out of the name's middle.

#include <QString>

class QPushButton;

namespace common {

// Fixes the button's width at what its widest caption needs, borders and margins included.
void fixWidthForCaption(QPushButton* button, const QString& widestCaption);

// Shows text as the caption, an "&" as itself rather than as an access key, cut with "…" to the
// button's width; the tooltip holds the whole text.
void setElidedCaption(QPushButton* button, const QString& text);

}  // namespace common
