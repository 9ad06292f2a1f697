#pragma once
// The forms runtime's current printer, the one through which a program prints: the system's
// default printer until a printer dialog chooses another. Window thread only.

#include "platform/forms/chooser_dialogs.h"

#include <optional>

namespace forms {

// None when the system has no printer and none was chosen.
std::optional<PrinterSettings> currentPrinter();

// Makes printer the current one; none stands for a system without printers.
void setCurrentPrinter(std::optional<PrinterSettings> printer);

}  // namespace forms
