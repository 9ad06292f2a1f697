#include "tests/audio_effects/sox_reference.h"

#include "tests/audio_effects/signals.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cstring>
#include <gtest/gtest.h>

namespace effects_test {

std::vector<float> soxFiltered(std::span<const float> samples, const QStringList& effects) {
  QTemporaryDir folder;
  const QString input = folder.filePath(QStringLiteral("in.f32"));
  const QString output = folder.filePath(QStringLiteral("out.f32"));
  QFile inputFile(input);
  if (!inputFile.open(QIODevice::WriteOnly) ||
      inputFile.write(reinterpret_cast<const char*>(samples.data()), static_cast<qint64>(samples.size_bytes())) !=
          static_cast<qint64>(samples.size_bytes())) {
    ADD_FAILURE() << "cannot write " << input.toStdString();
    return {};
  }
  inputFile.close();

  // Raw 32-bit float, stereo, at our rate, in and out.
  const QStringList inputFormat{QStringLiteral("-t"), QStringLiteral("f32"), QStringLiteral("-r"),
                                QString::number(kSampleRate), QStringLiteral("-c"), QStringLiteral("2")};
  const QStringList outputFormat{QStringLiteral("-t"), QStringLiteral("f32")};
  QProcess sox;
  sox.start(QStringLiteral("sox"), inputFormat + QStringList{input} + outputFormat + QStringList{output} + effects);
  if (!sox.waitForFinished(60000) || sox.exitStatus() != QProcess::NormalExit || sox.exitCode() != 0) {
    ADD_FAILURE() << "sox " << effects.join(u' ').toStdString()
                  << " failed: " << sox.readAllStandardError().toStdString();
    return {};
  }

  QFile outputFile(output);
  if (!outputFile.open(QIODevice::ReadOnly)) {
    ADD_FAILURE() << "sox wrote no " << output.toStdString();
    return {};
  }
  const QByteArray bytes = outputFile.readAll();
  std::vector<float> filtered(static_cast<std::size_t>(bytes.size()) / sizeof(float));
  std::memcpy(filtered.data(), bytes.constData(), filtered.size() * sizeof(float));
  return filtered;
}

}  // namespace effects_test
