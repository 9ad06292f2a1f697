#include "platform/forms/x11_window.h"

#include <QGuiApplication>
#include <QWidget>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>

namespace forms {
namespace {

class Amender final : public QObject {
 public:
  Amender(QWidget& window, std::initializer_list<QEvent::Type> events, std::function<void(const QWidget&)> amend)
      : QObject(&window), events_(events), amend_(std::move(amend)) {
    window.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (std::find(events_.begin(), events_.end(), event->type()) != events_.end()) {
      amend_(*static_cast<QWidget*>(watched));
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  std::vector<QEvent::Type> events_;
  std::function<void(const QWidget&)> amend_;
};

}  // namespace

xcb_connection_t* x11ConnectionOf(const QWidget& window) {
  if (window.internalWinId() == 0 || QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 != nullptr ? x11->connection() : nullptr;
}

xcb_atom_t internAtom(xcb_connection_t* connection, const char* name) {
  const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
      xcb_intern_atom_reply(
          connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr),
      &std::free);
  return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

void amendAfter(QWidget& window, std::initializer_list<QEvent::Type> events,
                std::function<void(const QWidget&)> amend) {
  amend(window);
  new Amender(window, events, std::move(amend));
}

}  // namespace forms
