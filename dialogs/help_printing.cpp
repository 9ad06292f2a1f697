#include "dialogs/help_printing.h"

#include "dialogs/design_units.h"
#include "platform/forms/song_text.h"

#include <QFile>
#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>

namespace dialogs {
namespace {

constexpr double kHeadingPoints = 18.0;
constexpr double kTextPoints = 12.0;
// Where the heading line stands: this far below the top of the printable area.
constexpr int kHeadingTopTwips = 4000;
constexpr int kTwipsPerInch = 1440;
const QString kPrintFamily = kMsSansSerif;

QString jobFailure(const QPrinter& printer) {
  const QString where = printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName();
  if (where.isEmpty()) return QStringLiteral("Stampa non riuscita: nessuna stampante disponibile");
  return QStringLiteral("Stampa non riuscita su ") + where;
}

// Drops what a failed job left: the printer cancels the queued job, a file output goes away.
void abortJob(QPrinter& printer, QPainter& painter) {
  printer.abort();
  painter.end();
  if (!printer.outputFileName().isEmpty()) QFile::remove(printer.outputFileName());
}

}  // namespace

std::optional<QStringList> readHelpLines(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  const QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) return std::nullopt;
  QString text = forms::songText(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  if (text.isEmpty()) return QStringList();
  // The last line end closes the last line; it does not open another.
  if (text.endsWith(QLatin1Char('\n')) || text.endsWith(QLatin1Char('\r'))) {
    text.chop(text.endsWith(QStringLiteral("\r\n")) ? 2 : 1);
  }
  static const QRegularExpression kLineEnd(QStringLiteral("\r\n|\n|\r"));
  return text.split(kLineEnd);
}

QString printHelpLines(QPrinter& printer, const QStringList& lines) {
  // A PDF printer without a file has nowhere to write, and a job begun on it would leave the
  // printer active, refusing the file a later choice gives it.
  if (printer.outputFormat() == QPrinter::PdfFormat && printer.outputFileName().isEmpty()) return jobFailure(printer);
  QPainter painter;
  if (!painter.begin(&printer)) return jobFailure(printer);
  const QFont heading = designFont(kPrintFamily, kHeadingPoints);
  const QFont body = designFont(kPrintFamily, kTextPoints);
  const int pageHeight = painter.viewport().height();
  int y = kHeadingTopTwips * printer.resolution() / kTwipsPerInch + QFontMetrics(heading, &printer).lineSpacing();
  painter.setFont(body);
  const QFontMetrics metrics(body, &printer);
  for (const QString& line : lines) {
    if (y + metrics.lineSpacing() > pageHeight) {
      if (!printer.newPage()) {
        abortJob(printer, painter);
        return jobFailure(printer);
      }
      y = 0;
    }
    painter.drawText(0, y + metrics.ascent(), line);
    y += metrics.lineSpacing();
  }
  if (!painter.end()) return jobFailure(printer);
  return {};
}

}  // namespace dialogs
