#include "platform/forms/waits.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <algorithm>
#include <atomic>

namespace forms {
namespace {

std::atomic<bool> instant{false};
constexpr int kSliceMs = 5;

}  // namespace

void doEvents() {
  if (QCoreApplication::instance() != nullptr) QCoreApplication::processEvents();
}

void sleep(int milliseconds) {
  if (instant || milliseconds <= 0) return;
  QDeadlineTimer deadline(milliseconds);
  while (!deadline.hasExpired()) {
    doEvents();
    QThread::msleep(static_cast<unsigned long>(std::min<qint64>(kSliceMs, deadline.remainingTime())));
  }
}

void setInstantWaits(bool value) { instant = value; }

bool instantWaits() { return instant; }

namespace detail {

bool waitSlice(int& remainingMs) {
  if (remainingMs <= 0) return false;
  doEvents();
  QThread::msleep(kSliceMs);
  remainingMs -= kSliceMs;
  return true;
}

}  // namespace detail
}  // namespace forms
