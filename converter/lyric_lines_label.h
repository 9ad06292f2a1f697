#pragma once
// The live lyric display: a few lyric lines one under the other, each broken over as many rows as
// it needs up to a limit, so that a line wider than the panel is still read whole; a line too long
// even for its rows ends in "…". Its height is fixed for the most rows it can show, so a new line
// moves nothing around it.

#include <QStringList>
#include <QWidget>

namespace sondrel {

class LyricLinesLabel final : public QWidget {
 public:
  LyricLinesLabel(int lines, int rowsPerLine, QWidget* parent);

  // The lines, separated by CR LF (a lone CR or LF also breaks a line).
  QString text() const { return text_; }
  void setText(const QString& text);
  void clear() { setText(QString()); }

  // The rows drawn at the present width, line after line: the last lines the label has room for.
  QStringList shownRows() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QStringList fittedLines() const;

  const int lines_;
  const int rowsPerLine_;
  QString text_;
};

}  // namespace sondrel
