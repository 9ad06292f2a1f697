#pragma once
// The hourglass pointer while a long step runs; the pointer returns to normal however the step
// ends.

#include <QCursor>
#include <QGuiApplication>

namespace forms {

class WaitCursor {
 public:
  WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
  ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace forms
