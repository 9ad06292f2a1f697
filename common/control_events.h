#pragma once
// The forms runtime's Scroll and list Click events on Qt controls that have no such signal of their
// own (a label's Click is platform/forms/label_click.h).

#include <functional>

class QListWidget;
class QSlider;

namespace common {

// A Scroll handler: runs on the user's moves only (drag, keys, clicks on the groove), with the
// value the move gives already set.
void onScroll(QSlider* slider, std::function<void()> handler);

// A list's Click: runs when its selection changes, by code or by the user, and when the user
// clicks the row that is already selected.
void onListClick(QListWidget* list, std::function<void()> handler);

}  // namespace common
