#pragma once
// A user's mouse on a slider, through real mouse events: a click on the groove beside the thumb,
// and a drag of the thumb to a value.

class QSlider;

namespace testing_support {

// Clicks the groove between the thumb and the slider's far end (its maximum's side); a click
// there moves the slider by a page toward the click.
void clickGrooveBeyondThumb(QSlider* slider);

// Presses the thumb, moves it to where value stands and releases it there.
void dragThumbTo(QSlider* slider, int value);

}  // namespace testing_support
