#pragma once
// The mouse going down on a slider and coming up again, wherever on the slider it is pressed:
// a drag of the thumb and a click on the groove both give one press and one release. Qt's own
// sliderPressed and sliderReleased tell only of the thumb.

#include <functional>

class QAbstractSlider;

namespace common {

// pressed runs before the slider moves for the press; released runs when the button comes up,
// when the slider's value is where the gesture leaves it (the thumb follows a drag, a click on
// the groove moves it at the press). The handlers live as long as the slider.
void onSliderPressAndRelease(QAbstractSlider* slider, std::function<void()> pressed,
                             std::function<void()> released);

}  // namespace common
