#pragma once
// The current printer of the forms runtime: where the programs print. It starts as the system's
// default printer and keeps what a printer dialog sets on it; tests point it at a PDF file.

#include <QPrinter>

namespace forms {

// The one printer of the process, created on first use (a QApplication must exist).
QPrinter& currentPrinter();

}  // namespace forms
