#include "platform/forms/printer.h"

#include <QCoreApplication>
#include <QPrinterInfo>
#include <memory>

namespace forms {
namespace {

QPageLayout::Orientation qtOrientation(int orientation) {
  return orientation == vbPRORLandscape ? QPageLayout::Landscape : QPageLayout::Portrait;
}

QPrinter::DuplexMode qtDuplex(int duplex) {
  switch (duplex) {
    case vbPRDPHorizontal: return QPrinter::DuplexShortSide;
    case vbPRDPVertical: return QPrinter::DuplexLongSide;
    default: return QPrinter::DuplexNone;
  }
}

int formsDuplex(QPrinter::DuplexMode duplex) {
  switch (duplex) {
    case QPrinter::DuplexShortSide: return vbPRDPHorizontal;
    case QPrinter::DuplexLongSide:
    case QPrinter::DuplexAuto: return vbPRDPVertical;
    default: return vbPRDPSimplex;
  }
}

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
  std::unique_ptr<QPrinter> printer;
  // The description names what the forms runtime was told, which the print system may not know.
  bool described = false;
  std::optional<PrinterSettings> settings;
};

Current& current() {
  static Current value;
  return value;
}

// The print system's objects must go while the application still stands.
void releasePrinter() { current().printer.reset(); }

}  // namespace

QPrinter& currentPrinter() {
  auto& printer = current().printer;
  if (!printer) {
    printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    qAddPostRoutine(releasePrinter);
  }
  return *printer;
}

std::optional<PrinterSettings> currentPrinterSettings() {
  Current& state = current();
  if (!state.described) {
    state.settings = systemDefaultPrinter();
    state.described = true;
  }
  return state.settings;
}

void setCurrentPrinter(std::optional<PrinterSettings> printer) {
  Current& state = current();
  if (printer) applyPrinterSettings(currentPrinter(), *printer);
  state.settings = std::move(printer);
  state.described = true;
}

void applyPrinterSettings(QPrinter& printer, const PrinterSettings& settings) {
  // A file is this job's own choice: the next choice of a device prints on the device again.
  if (settings.outputFile.isEmpty()) {
    printer.setOutputFileName(QString());
    printer.setOutputFormat(QPrinter::NativeFormat);
  } else {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(settings.outputFile);
  }
  const QPrinterInfo info = QPrinterInfo::printerInfo(settings.deviceName);
  if (settings.outputFile.isEmpty() && !info.isNull()) printer.setPrinterName(info.printerName());
  printer.setPageOrientation(qtOrientation(settings.orientation));
  printer.setDuplex(qtDuplex(settings.duplex));
  printer.setCopyCount(settings.copies);
}

PrinterSettings printerSettings(const QPrinter& printer) {
  PrinterSettings settings;
  settings.deviceName = printer.printerName();
  settings.driverName = QPrinterInfo::printerInfo(printer.printerName()).makeAndModel();
  settings.orientation = printer.pageLayout().orientation() == QPageLayout::Landscape ? vbPRORLandscape : vbPRORPortrait;
  settings.duplex = formsDuplex(printer.duplex());
  settings.copies = printer.copyCount();
  settings.outputFile = printer.outputFileName();
  return settings;
}

}  // namespace forms
