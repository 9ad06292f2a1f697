#pragma once
// Sends the programs' print jobs to a PDF file for the life of the object, and reads back what
// was printed with poppler's tools.

#include <QString>
#include <QStringList>
#include <vector>

namespace testing_support {

class ScopedPdfPrinter {
 public:
  explicit ScopedPdfPrinter(const QString& pdfPath);
  ~ScopedPdfPrinter();
  ScopedPdfPrinter(const ScopedPdfPrinter&) = delete;
  ScopedPdfPrinter& operator=(const ScopedPdfPrinter&) = delete;
};

// A printed line: its words as pdftotext reads them, joined by single blanks, and its box on
// the page, in points.
struct PrintedLine {
  QString text;
  int page = 0;
  double top = 0;
  double height = 0;
};

// The printed lines of every page, top to bottom (from pdftotext -bbox).
std::vector<PrintedLine> printedLines(const QString& pdfPath);

// The names of the fonts the PDF uses (pdffonts), each with "emb" when it is embedded.
QStringList pdfFonts(const QString& pdfPath);

}  // namespace testing_support
