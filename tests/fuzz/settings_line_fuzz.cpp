// libFuzzer target for the settings line reader: any line reads without undefined behaviour,
// and whatever it reads writes back to a line that reads the same.

#include "converter/settings_file.h"
#include "tests/fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray line(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  sondrel::Settings settings{QStringLiteral("OK"), QStringLiteral("/a.sf2"), 44100, QStringLiteral("/f")};
  sondrel::readSettingsLine(line, settings);

  const std::optional<QByteArray> written = sondrel::settingsFileContent(settings);
  if (!written) return 0;  // a value the line form cannot hold, such as a quote inside a path
  sondrel::Settings reread;
  sondrel::readSettingsLine(*written, reread);
  fuzz::require(reread.marker == settings.marker && reread.mainFontPath == settings.mainFontPath &&
                    reread.outputSampleRate == settings.outputSampleRate &&
                    reread.soundFontFolder == settings.soundFontFolder,
                "the written line reads back the settings it was written from");
  return 0;
}
