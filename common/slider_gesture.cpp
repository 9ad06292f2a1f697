#include "common/slider_gesture.h"

#include <QAbstractSlider>
#include <QEvent>
#include <utility>

namespace common {
namespace {

class SliderGesture final : public QObject {
 public:
  SliderGesture(QAbstractSlider* slider, std::function<void()> pressed, std::function<void()> released)
      : QObject(slider), pressed_(std::move(pressed)), released_(std::move(released)) {
    slider->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      // The second press of a double click comes as a double click.
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
        if (!down_) {
          down_ = true;
          pressed_();
        }
        break;
      case QEvent::MouseButtonRelease:
        if (down_) {
          down_ = false;
          released_();
        }
        break;
      default:
        break;
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<void()> pressed_;
  std::function<void()> released_;
  bool down_ = false;
};

}  // namespace

void onSliderPressAndRelease(QAbstractSlider* slider, std::function<void()> pressed,
                             std::function<void()> released) {
  new SliderGesture(slider, std::move(pressed), std::move(released));
}

}  // namespace common
