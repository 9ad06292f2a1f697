#pragma once
// The hourglass while a long step runs; the pointer returns to normal however the step ends.

#include <QCursor>
#include <QGuiApplication>

namespace partivo {

class BusyCursor {
 public:
  BusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
  ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;
};

}  // namespace partivo
