#pragma once
// The program folder is the folder of the executable: the default SoundFonts and the help text
// lie there, and the programs keep their settings and hand-off files there.

#include <QString>

namespace forms {

// The folder of the running executable, or the folder a test set.
QString programFolder();

// Where the program writes its own files (settings, hand-off files): the program folder when it
// is writable, else $XDG_DATA_HOME/<programName>, created on demand.
QString writableFolder(const QString& programName);

// Tests point the program folder at a temporary folder; an empty path restores the real one.
void setProgramFolderForTesting(const QString& folder);

// folder + "/" + name.
QString pathIn(const QString& folder, const QString& name);

}  // namespace forms
