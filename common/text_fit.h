#pragma once
// Fitting a text into a fixed room without cutting a character through: broken into rows between
// words, and ended in "…" where even the rows allowed cannot hold it.

#include <QFont>
#include <QString>
#include <QStringList>

namespace common {

// text laid out in rows of at most width pixels, broken between words (inside a word only when it
// alone is wider than a row), at most maxRows rows (at least one): when it needs more, the last row allowed takes
// the rest cut with "…". Rows keep no trailing spaces. An empty text gives one empty row.
QStringList fittedRows(const QString& text, const QFont& font, int width, int maxRows);

// text on one row of width pixels, cut with "…" when it does not fit.
QString fittedLine(const QString& text, const QFont& font, int width);

}  // namespace common
