#pragma once
// Files named by a program written for a file system that ignores case, looked up on one that
// does not.

#include <QString>

namespace forms {

// The file in folder named name whatever its case: name itself where that file exists or where
// no file matches.
QString pathIgnoringCase(const QString& folder, const QString& name);

}  // namespace forms
