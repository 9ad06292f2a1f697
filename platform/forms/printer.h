#pragma once
// The current printer of the forms runtime: where the programs print. It starts as the system's
// default printer and takes what a printer dialog chooses, a device or a PDF file; tests point
// it at a PDF file.
// Window thread only.

#include "platform/forms/chooser_dialogs.h"

#include <QPrinter>
#include <optional>

namespace forms {

// The one printer of the process, created on first use (a QApplication must exist).
QPrinter& currentPrinter();

// The current printer as the forms runtime's Printer object describes it; none when the system
// has no printer and none was chosen.
std::optional<PrinterSettings> currentPrinterSettings();

// Makes printer the current one: the printer above takes its device (when the system knows it),
// orientation, duplex and copies. None stands for a system without printers.
void setCurrentPrinter(std::optional<PrinterSettings> printer);

// What a printer dialog shows and chose, moved between the two descriptions.
void applyPrinterSettings(QPrinter& printer, const PrinterSettings& settings);
PrinterSettings printerSettings(const QPrinter& printer);

}  // namespace forms
