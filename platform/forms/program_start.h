#pragma once
// Starting another program the way the windows do: by file name, without a shell, without
// waiting for it. Arguments go to it as a list, never through a command line. Or handing a link to
// whichever program the desktop keeps for its kind.

#include <QString>
#include <QStringList>

class QUrl;

namespace forms {

// The executable file program stands for (a path, or a bare name looked up on PATH); empty when
// there is none.
QString findProgram(const QString& program);

// program is a path, or a bare name looked up on PATH. False when it is missing, is not an
// executable file or does not start.
bool startProgram(const QString& program, const QStringList& arguments = {});

// Hands url to the desktop's program for its scheme (a mail program for "mailto:"). False when the
// desktop has no program to hand it to.
bool openWithDesktop(const QUrl& url);

}  // namespace forms
