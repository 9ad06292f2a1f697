#pragma once
// Labels of the forms runtime have a Click event; Qt labels do not.

#include <functional>

class QLabel;

namespace forms {

// Runs handler when the user releases a mouse button over the enabled label.
void onLabelClick(QLabel* label, std::function<void()> handler);

}  // namespace forms
