#include "converter/settings_file.h"

#include "platform/forms/rounding.h"

#include <cmath>
#include <limits>

namespace sondrel {
namespace {

// Sequential input of comma-separated fields, as the forms runtime's Input # reads them.
class FieldReader {
 public:
  explicit FieldReader(const QByteArray& content) : text_(content) {}

  std::optional<QByteArray> next() {
    skipBlanks();
    if (atLineEnd()) return std::nullopt;
    QByteArray field;
    if (text_[pos_] == '"') {
      const qsizetype close = text_.indexOf('"', pos_ + 1);
      const qsizetype end = close < 0 ? text_.size() : close;
      field = text_.mid(pos_ + 1, end - pos_ - 1);
      pos_ = close < 0 ? end : close + 1;
      skipTo(',');
    } else {
      const qsizetype start = pos_;
      skipTo(',');
      field = text_.mid(start, pos_ - start).trimmed();
    }
    if (pos_ < text_.size() && text_[pos_] == ',') ++pos_;
    return field;
  }

 private:
  bool atLineEnd() const { return pos_ >= text_.size() || text_[pos_] == '\r' || text_[pos_] == '\n'; }

  void skipBlanks() {
    while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t')) ++pos_;
  }

  // Stops at the separator or at the end of the line.
  void skipTo(char separator) {
    while (!atLineEnd() && text_[pos_] != separator) ++pos_;
  }

  const QByteArray& text_;
  qsizetype pos_ = 0;
};

std::optional<std::int32_t> toRate(const QByteArray& field) {
  bool ok = false;
  const double value = field.toDouble(&ok);
  // "nan" and "inf" read as numbers; NaN fails every comparison, so it is refused explicitly.
  if (!ok || !std::isfinite(value) || value < std::numeric_limits<std::int32_t>::min() ||
      value > std::numeric_limits<std::int32_t>::max()) {
    return std::nullopt;
  }
  return forms::toLong(value);
}

bool storable(const QString& value) {
  return !value.contains('"') && !value.contains('\r') && !value.contains('\n');
}

QByteArray quoted(const QString& value) { return '"' + value.toUtf8() + '"'; }

}  // namespace

void readSettingsLine(const QByteArray& content, Settings& settings) {
  FieldReader reader(content);
  const auto marker = reader.next();
  if (!marker) return;
  settings.marker = QString::fromUtf8(*marker);
  const auto fontPath = reader.next();
  if (!fontPath) return;
  settings.mainFontPath = QString::fromUtf8(*fontPath);
  const auto rateField = reader.next();
  const auto rate = rateField ? toRate(*rateField) : std::nullopt;
  if (!rate) return;
  settings.outputSampleRate = *rate;
  const auto folder = reader.next();
  if (!folder) return;
  settings.soundFontFolder = QString::fromUtf8(*folder);
}

std::optional<QByteArray> settingsFileContent(const Settings& settings) {
  if (!storable(settings.marker) || !storable(settings.mainFontPath) || !storable(settings.soundFontFolder)) {
    return std::nullopt;
  }
  return quoted(settings.marker) + ',' + quoted(settings.mainFontPath) + ',' +
         QByteArray::number(settings.outputSampleRate) + ',' + quoted(settings.soundFontFolder) + "\r\n";
}

}  // namespace sondrel
