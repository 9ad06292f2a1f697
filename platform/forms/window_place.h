#pragma once
// Where a window opens: centred on the window it belongs to, or on the screen when it belongs to
// none, or beside the window it belongs to where it must leave that window's controls in sight;
// always wholly on that screen's free area, so that no part of it opens out of reach.

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace forms {

// The top-left corner of a frame of frameSize centred on over, moved as little as keeps it
// inside area; a frame larger than area keeps to area's top-left corner.
QPoint centredInside(const QSize& frameSize, const QRect& over, const QRect& area);

// The top-left corner of a frame of frameSize beside owner, level with its top: on its right
// where area has room for the whole frame, else on its left; where neither side has room, on the
// top-left corner of over. Either way moved as little as keeps it inside area.
QPoint besideOrOver(const QSize& frameSize, const QRect& owner, const QRect& over, const QRect& area);

// Moves window, a top-level window about to show that belongs to owner's window, beside that
// window where its screen has room, else over the control cover (what the window may hide while
// it shows), and wholly on the screen's available area, its title bar included.
void placeBesideOrOver(QWidget& window, const QWidget& owner, const QWidget& cover);

// Moves window, a top-level window about to show, so that it opens centred on owner (on the
// screen when owner is null or hidden) and wholly on the screen's available area, its title bar
// included.
void placeCentred(QWidget& window, const QWidget* owner);

}  // namespace forms
