#include "tests/support/pdf_printer.h"

#include "platform/forms/printer.h"
#include "tests/support/outside_tools.h"

#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>

namespace testing_support {

ScopedPdfPrinter::ScopedPdfPrinter(const QString& pdfPath) { forms::currentPrinter().setOutputFileName(pdfPath); }

ScopedPdfPrinter::~ScopedPdfPrinter() {
  QPrinter& printer = forms::currentPrinter();
  printer.setOutputFileName(QString());
  printer.setOutputFormat(QPrinter::NativeFormat);
}

std::vector<PrintedLine> printedLines(const QString& pdfPath) {
  struct Word {
    int page;
    double top, left, height;
    QString text;
  };
  const QByteArray xhtml = runTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdfPath, QStringLiteral("-")});
  std::vector<Word> words;
  QXmlStreamReader reader(xhtml);
  int page = 0;
  while (!reader.atEnd()) {
    if (reader.readNext() != QXmlStreamReader::StartElement) continue;
    if (reader.name() == QLatin1String("page")) ++page;
    if (reader.name() != QLatin1String("word")) continue;
    const auto attributes = reader.attributes();
    const double top = attributes.value(QLatin1String("yMin")).toDouble();
    words.push_back({page, top, attributes.value(QLatin1String("xMin")).toDouble(),
                     attributes.value(QLatin1String("yMax")).toDouble() - top, reader.readElementText()});
  }
  // Words on one baseline make one line, read from left to right.
  std::stable_sort(words.begin(), words.end(), [](const Word& a, const Word& b) {
    if (a.page != b.page) return a.page < b.page;
    if (std::abs(a.top - b.top) > 0.5) return a.top < b.top;
    return a.left < b.left;
  });
  std::vector<PrintedLine> lines;
  for (const Word& word : words) {
    if (lines.empty() || lines.back().page != word.page || std::abs(lines.back().top - word.top) > 0.5) {
      lines.push_back({word.text, word.page, word.top, word.height});
    } else {
      lines.back().text += QLatin1Char(' ') + word.text;
    }
  }
  return lines;
}

QStringList pdfFonts(const QString& pdfPath) {
  const QString table = QString::fromUtf8(runTool(QStringLiteral("pdffonts"), {pdfPath}));
  QStringList fonts;
  // Two heading lines, then one font a line: name, type, encoding, emb, sub, uni, object, id.
  for (const QString& row : table.split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(2)) {
    const QStringList fields = row.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (fields.size() < 7) continue;
    const QString embedded = fields.at(fields.size() - 5);
    fonts << fields.first() + (embedded == QLatin1String("yes") ? QStringLiteral(" emb") : QString());
  }
  return fonts;
}

}  // namespace testing_support
