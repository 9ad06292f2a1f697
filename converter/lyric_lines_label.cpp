#include "converter/lyric_lines_label.h"
#include "common/text_fit.h"

#include <QPainter>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>

namespace sondrel {
namespace {

const QString kCut = QStringLiteral("…");

}  // namespace

LyricLinesLabel::LyricLinesLabel(int lines, int rowsPerLine, QWidget* parent)
    : QWidget(parent), lines_(std::max(lines, 1)), rowsPerLine_(std::max(rowsPerLine, 1)) {
  // The panel's width whatever the words; the height of the most rows.
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

void LyricLinesLabel::setText(const QString& text) {
  if (text == text_) return;
  text_ = text;
  update();
}

QStringList LyricLinesLabel::fittedLines() const {
  static const QRegularExpression kLineBreak(QStringLiteral("\r\n|\r|\n"));
  QStringList lines = text_.split(kLineBreak);
  // Should the words hold more lines than there is room for, the newest are the ones being sung.
  if (lines.size() > lines_) lines = lines.mid(lines.size() - lines_);
  return lines;
}

QStringList LyricLinesLabel::shownRows() const {
  QStringList rows;
  for (const QString& line : fittedLines()) rows += common::fittedRows(line, font(), contentsRect().width(), rowsPerLine_);
  return rows;
}

QSize LyricLinesLabel::sizeHint() const { return minimumSizeHint(); }

QSize LyricLinesLabel::minimumSizeHint() const {
  const QMargins margins = contentsMargins();
  return {fontMetrics().horizontalAdvance(kCut) + margins.left() + margins.right(),
          lines_ * rowsPerLine_ * fontMetrics().lineSpacing() + margins.top() + margins.bottom()};
}

void LyricLinesLabel::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  QStyleOption option;
  option.initFrom(this);
  const int rowHeight = fontMetrics().lineSpacing();
  QRect row(contentsRect().topLeft(), QSize(contentsRect().width(), rowHeight));
  for (const QString& text : shownRows()) {
    style()->drawItemText(&painter, row, Qt::AlignHCenter | Qt::AlignVCenter, option.palette, isEnabled(), text,
                          foregroundRole());
    row.translate(0, rowHeight);
  }
}

}  // namespace sondrel
