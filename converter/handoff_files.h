#pragma once
// The files one step of the converter leaves for the next: the rendered WAV, the encoded MP3 and
// the lyrics, in the folder the converter writes to. Opening a song removes them.

#include "converter/app_texts.h"
#include "platform/forms/program_folder.h"

#include <QString>

namespace sondrel {

inline const QString kRenderedWaveFile = QStringLiteral("newwave.wav");
inline const QString kNormalisedWaveFile = QStringLiteral("newnorm.wav");
inline const QString kHandoffLyricsFile = QStringLiteral("SYNCRO.LRC");
inline const QString kHandoffMp3File = QStringLiteral("SYNCRO.MP3");
// The MP3 encoded while the song renders, until the conversion run takes it as the hand-off MP3.
inline const QString kBackgroundMp3File = QStringLiteral("SYNCRO.MP3.part");

inline QString handoffFilePath(const QString& name) {
  return forms::pathIn(forms::writableFolder(kProgramName), name);
}

}  // namespace sondrel
