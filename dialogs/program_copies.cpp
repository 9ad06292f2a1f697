#include "dialogs/program_copies.h"

#include <QFile>

namespace dialogs {
namespace {

const QString kCredit = QStringLiteral("Realizzato dal gruppo Sondrel");

// A usage text built into the program.
QString usageText(const QString& resource) {
  QFile file(resource);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.readAll());
}

}  // namespace

AboutCopy sondrelAboutCopy() {
  // Four items spaced out so that the label wraps each onto a line of its own.
  return {QStringLiteral("   Fast  Brevanto Karaoke 2.3"),
          QStringLiteral("MIDI to WAV            WAV to MP3            Brevanto            Polyfont"), kCredit};
}

HelpCopy sondrelHelpCopy() { return {usageText(QStringLiteral(":/help/sondrel.txt")), {12870, 6000}, true, false}; }

AboutCopy partivoAboutCopy() { return {QStringLiteral("Partikit 1.0"), QStringLiteral("Partivo"), kCredit}; }

HelpCopy partivoHelpCopy() { return {usageText(QStringLiteral(":/help/partivo.txt")), {10770, 6045}, false, true}; }

QString supportAddress() { return QStringLiteral(SONDREL_SUPPORT_ADDRESS); }

}  // namespace dialogs
