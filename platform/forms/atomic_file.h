#pragma once
// A file the user owns is never left half-written: it is written beside itself under a
// temporary name and renamed over the old one only when every byte is on disk.

#include <QByteArrayView>
#include <QString>

namespace forms {

// Writes bytes to path, replacing the file whole or leaving it as it was; an existing file keeps
// its permissions, and one marked read-only is refused. Returns an empty text on success, else what failed, naming the path.
QString writeFileAtomically(const QString& path, QByteArrayView bytes);

}  // namespace forms
