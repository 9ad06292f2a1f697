#include "platform/forms/printer.h"

#include <QCoreApplication>
#include <memory>

namespace forms {
namespace {

std::unique_ptr<QPrinter>& printerSlot() {
  static std::unique_ptr<QPrinter> printer;
  return printer;
}

// The print system's objects must go while the application still stands.
void releasePrinter() { printerSlot().reset(); }

}  // namespace

QPrinter& currentPrinter() {
  auto& printer = printerSlot();
  if (!printer) {
    printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    qAddPostRoutine(releasePrinter);
  }
  return *printer;
}

}  // namespace forms
