#pragma once
// Fixed texts of the converter that several files show.

#include <QString>

namespace sondrel {

// Caption of every message box of the converter window that names no caption of its own.
inline const QString kApplicationTitle = QStringLiteral("Brevanto Polyfont");

// The converter's own name: where its files go when the program folder is not writable.
inline const QString kProgramName = QStringLiteral("sondrel");

// The main SoundFont used while the settings name none.
inline const QString kDefaultSoundFont = QStringLiteral("Chorium.sf2");

inline const QString kSettingsFileName = QStringLiteral("config.vlt");

}  // namespace sondrel
