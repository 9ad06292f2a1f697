#include "platform/forms/current_printer.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace forms {
namespace {

std::optional<PrinterSettings> systemDefaultPrinter() {
  const QPrinterInfo info = QPrinterInfo::defaultPrinter();
  if (info.isNull()) return std::nullopt;
  PrinterSettings settings;
  settings.deviceName = info.printerName();
  settings.driverName = info.makeAndModel();
  settings.port = info.location();
  settings.duplex = info.defaultDuplexMode() == QPrinter::DuplexNone ? vbPRDPSimplex : vbPRDPVertical;
  return settings;
}

struct Current {
  bool known = false;
  std::optional<PrinterSettings> printer;
};

Current& current() {
  static Current value;
  return value;
}

}  // namespace

std::optional<PrinterSettings> currentPrinter() {
  Current& state = current();
  if (!state.known) {
    state.printer = systemDefaultPrinter();
    state.known = true;
  }
  return state.printer;
}

void setCurrentPrinter(std::optional<PrinterSettings> printer) {
  current() = {true, std::move(printer)};
}

}  // namespace forms
