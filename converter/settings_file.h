#pragma once
// "config.vlt": one line of comma-separated fields, strings in double quotes, the number bare:
//   "OK","<main SoundFont path>",<output sample rate>,"<channel SoundFont folder>"CR LF
// Nothing is escaped inside the quotes, so a value holding a quote or a line break cannot be
// written. Text is UTF-8.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>

namespace sondrel {

struct Settings {
  QString marker;
  QString mainFontPath;
  std::int32_t outputSampleRate = 0;
  QString soundFontFolder;
};

// The marker a written file always carries; only this exact text makes the stored path count.
inline const QString kValidSettingsMarker = QStringLiteral("OK");

// Reads the fields in order into settings. At the first field that cannot be read (missing, or
// a rate that is not a number) reading stops: fields read before it keep their new values, the
// rest keep their old ones.
void readSettingsLine(const QByteArray& content, Settings& settings);

// The file's content, or nullopt when a value cannot be stored in the line form.
std::optional<QByteArray> settingsFileContent(const Settings& settings);

}  // namespace sondrel
