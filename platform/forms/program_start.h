#pragma once
// Starting another program the way the windows do: by file name, without a shell, without
// waiting for it. Arguments go to it as a list, never through a command line. Or handing a link to
// whichever program the desktop keeps for its kind.

#include <QString>
#include <QStringList>
#include <functional>

class QObject;
class QUrl;

namespace forms {

// The executable file program stands for (a path, or a bare name looked up on PATH); empty when
// there is none.
QString findProgram(const QString& program);

// program is a path, or a bare name looked up on PATH. False when it is missing, is not an
// executable file or does not start.
bool startProgram(const QString& program, const QStringList& arguments = {});

// Hands url to the desktop's opener for its scheme (a mail program for "mailto:") and returns at
// once; the opener runs as a child of context. failed runs on the window thread when the opener
// reports that nothing could open url (it ends with a non-zero code, crashes or cannot start), or
// at once when the desktop has no opener at all; never once context is gone.
void openWithDesktop(const QUrl& url, QObject* context, std::function<void()> failed);

}  // namespace forms
