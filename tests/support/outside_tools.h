#pragma once
// Programs outside the project that tests use to check what the project writes (mido, eyeD3,
// mutagen, id3info, sox, fluidsynth...). A tool that fails fails the current test.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace testing_support {

// Standard output of a program run with arguments (no shell); empty, with a test failure, when
// it cannot run or exits with an error.
QByteArray runTool(const QString& program, const QStringList& arguments);

// Debian's python3 (the first python3 on PATH may be another one, without Debian's packages).
QString systemPython();

// Standard output of a Python script run by the system's interpreter, which has Debian's
// python3 packages (the first python3 on PATH may be another one); argv[1:] are arguments.
QByteArray runPython(const QString& script, const QStringList& arguments);

}  // namespace testing_support
