#pragma once
// The editor's open dialogs: explorer style, the file must exist, no read-only box.

#include <QString>
#include <optional>

namespace partivo {

// The chosen file, or none when the user cancelled.
std::optional<QString> askForFileToOpen(const QString& title, const QString& filter, const QString& initialFolder);

}  // namespace partivo
