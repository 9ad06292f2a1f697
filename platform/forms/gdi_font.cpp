#include "platform/forms/gdi_font.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHash>
#include <QPair>
#include <algorithm>
#include <cmath>

namespace forms {
namespace {

// QFont's stretch is a percentage in this range.
constexpr int kMinStretch = 1;
constexpr int kMaxStretch = 4000;
constexpr double kDesignPixelsPerPoint = 96.0 / 72.0;

QFont baseFont(const LogFont& font) {
  QFont result(installedFace(font.FaceName));
  result.setWeight(static_cast<QFont::Weight>(font.Weight == 0 ? QFont::Normal : std::clamp(font.Weight, 100, 900)));
  result.setItalic(font.Italic != 0);
  result.setUnderline(font.Underline != 0);
  result.setStrikeOut(font.StrikeOut != 0);
  return result;
}

// The pixel size whose line height is the wanted cell height. A drawing makes fonts of a few
// heights over and over (a narrowing step changes only the width), so each answer is kept.
int pixelSizeForHeight(const QFont& base, int height) {
  static QHash<QPair<QString, int>, int> known;
  const auto key = qMakePair(base.key(), height);
  if (const auto found = known.constFind(key); found != known.constEnd()) return *found;
  QFont probe = base;
  int size = std::max(height, 1);
  for (; size > 1; --size) {
    probe.setPixelSize(size);
    if (QFontMetrics(probe).height() <= height) break;
  }
  known.insert(key, size);
  return size;
}

}  // namespace

QString installedFace(const QString& windowsFace) {
  if (windowsFace.compare(QLatin1String("Arial"), Qt::CaseInsensitive) == 0) return QStringLiteral("Liberation Sans");
  if (windowsFace.compare(QLatin1String("Tahoma"), Qt::CaseInsensitive) == 0 ||
      windowsFace.compare(QLatin1String("Verdana"), Qt::CaseInsensitive) == 0) {
    return QStringLiteral("DejaVu Sans");
  }
  if (windowsFace.compare(QLatin1String("Courier New"), Qt::CaseInsensitive) == 0) {
    return QStringLiteral("Liberation Mono");
  }
  return windowsFace;
}

QFont createFont(const LogFont& font) {
  QFont result = baseFont(font);
  if (font.Height > 0) result.setPixelSize(pixelSizeForHeight(result, font.Height));
  if (font.Width > 0) {
    const double naturalWidth = QFontMetricsF(result).averageCharWidth();
    if (naturalWidth > 0) {
      const auto stretch = static_cast<int>(std::lround(font.Width * 100.0 / naturalWidth));
      result.setStretch(std::clamp(stretch, kMinStretch, kMaxStretch));
    }
  }
  return result;
}

QFont controlFont(const QString& windowsFace, double pointSize, bool bold) {
  QFont result(installedFace(windowsFace));
  result.setPixelSize(std::max(1, static_cast<int>(std::lround(pointSize * kDesignPixelsPerPoint))));
  result.setBold(bold);
  return result;
}

}  // namespace forms
