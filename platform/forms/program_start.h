#pragma once
// Starting another program the way the windows do: by file name, without a shell, without
// waiting for it. Arguments go to it as a list, never through a command line.

#include <QString>
#include <QStringList>

namespace forms {

// The executable file program stands for (a path, or a bare name looked up on PATH); empty when
// there is none.
QString findProgram(const QString& program);

// program is a path, or a bare name looked up on PATH. False when it is missing, is not an
// executable file or does not start.
bool startProgram(const QString& program, const QStringList& arguments = {});

}  // namespace forms
