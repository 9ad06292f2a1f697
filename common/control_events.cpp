#include "common/control_events.h"

#include <QEvent>
#include <QListWidget>
#include <QSlider>
#include <utility>

namespace common {
namespace {

class ListClick final : public QObject {
 public:
  ListClick(QListWidget* list, std::function<void()> handler)
      : QObject(list), list_(list), handler_(std::move(handler)) {
    list->viewport()->installEventFilter(this);
    connect(list, &QListWidget::currentRowChanged, this, [this](int row) {
      if (row >= 0) handler_();
    });
    connect(list, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
      if (list_->row(item) == rowBeforePress_) handler_();
    });
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonPress) rowBeforePress_ = list_->currentRow();
    return QObject::eventFilter(watched, event);
  }

 private:
  QListWidget* list_;
  std::function<void()> handler_;
  int rowBeforePress_ = -1;
};

}  // namespace

void onScroll(QSlider* slider, std::function<void()> handler) {
  QObject::connect(slider, &QSlider::actionTriggered, slider, [slider, handler = std::move(handler)](int) {
    slider->setValue(slider->sliderPosition());
    handler();
  });
}

void onListClick(QListWidget* list, std::function<void()> handler) { new ListClick(list, std::move(handler)); }

}  // namespace common
