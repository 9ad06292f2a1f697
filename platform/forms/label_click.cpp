#include "platform/forms/label_click.h"

#include <QEvent>
#include <QLabel>

namespace forms {
namespace {

class LabelClick final : public QObject {
 public:
  LabelClick(QLabel* label, std::function<void()> handler) : QObject(label), handler_(std::move(handler)) {
    label->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QWidget*>(watched)->isEnabled()) handler_();
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<void()> handler_;
};

}  // namespace

void onLabelClick(QLabel* label, std::function<void()> handler) { new LabelClick(label, std::move(handler)); }

}  // namespace forms
