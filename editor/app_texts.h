#pragma once
// Fixed texts of the editor that several files show.

#include <QString>

namespace partivo {

// Caption of the window and of every message box that names no caption of its own.
inline const QString kApplicationTitle = QStringLiteral("Partivo");

// The SoundFont loaded at start-up from the program folder.
inline const QString kDefaultSoundFont = QStringLiteral("CT2MGM.SF2");

// Captions of the Open button as the user reads them: at rest, and after a file the player could
// not open.
inline const QString kOpenCaption = QStringLiteral("Open File");
inline const QString kOpenAgainCaption = QStringLiteral("click here to open a file & play it...");

// The title of the library failure box.
inline const QString kErrorTitle = QStringLiteral("Error");

}  // namespace partivo
