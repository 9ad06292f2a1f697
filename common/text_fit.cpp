#include "common/text_fit.h"

#include <QFontMetrics>
#include <QTextLayout>
#include <QTextOption>

namespace common {
namespace {

// Spaces at a row's end only cost room: a break leaves them there, and so does padding.
QString withoutTrailingSpaces(QString row) {
  while (row.endsWith(u' ')) row.chop(1);
  return row;
}

}  // namespace

QStringList fittedRows(const QString& text, const QFont& font, int width, int maxRows) {
  QTextLayout layout(text, font);
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  QStringList rows;
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    if (rows.size() + 1 >= maxRows) {
      // The last row allowed: whatever is left goes on it, cut if it must be.
      const QString rest = withoutTrailingSpaces(text.mid(line.textStart()));
      rows.append(QFontMetrics(font).elidedText(rest, Qt::ElideRight, width));
      break;
    }
    line.setLineWidth(width);
    rows.append(withoutTrailingSpaces(text.mid(line.textStart(), line.textLength())));
  }
  layout.endLayout();
  if (rows.isEmpty()) rows.append(QString());
  return rows;
}

QString fittedLine(const QString& text, const QFont& font, int width) { return fittedRows(text, font, width, 1).front(); }

}  // namespace common
