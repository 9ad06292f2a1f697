/*
 * Runs short Python scripts that load a MIDI file with mido and turns their printed output into
 * lines or a number.
 */
#include "tests/smf/mido_reader.h"

#include "tests/support/outside_tools.h"

namespace smf_test {
namespace {

// The path travels as a program argument, not inside the script text, so quotes or spaces in it
// need no escaping.
QString runMido(const QString& script, const QString& path) {
  return QString::fromUtf8(testing_support::runPython(script, {path}));
}

}  // namespace

std::vector<std::string> midoMessages(const QString& path) {
  const QString script = QStringLiteral(
      "import sys, mido\n"
      "f = mido.MidiFile(sys.argv[1])\n"
      "print('type', f.type, 'ticks_per_beat', f.ticks_per_beat)\n"
      "for number, track in enumerate(f.tracks):\n"
      "    print('track', number)\n"
      "    for message in track:\n"
      "        print(repr(message))\n");
  std::vector<std::string> lines;
  for (const QString& line : runMido(script, path).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
    lines.push_back(line.toStdString());
  }
  return lines;
}

double midoLength(const QString& path) {
  // repr prints enough digits for the double to come back unchanged; any output that is no number
  // gives -1.
  const QString output = runMido(QStringLiteral("import sys, mido\nprint(repr(mido.MidiFile(sys.argv[1]).length))\n"), path);
  bool ok = false;
  const double length = output.trimmed().toDouble(&ok);
  return ok ? length : -1;
}

}  // namespace smf_test
