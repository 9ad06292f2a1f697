#pragma once
// What the tag editor needs of the converter that shows it: where the conversion run left its
// hand-off files, the MP3 output name chosen in its save dialog, and its controls to enable again
// when the editor exits.

#include <QString>

namespace tags {

class TagEditorHost {
 public:
  virtual ~TagEditorHost() = default;
  // The folder holding "SYNCRO.MP3" and "SYNCRO.LRC".
  virtual QString handOffFolder() const = 0;
  // Empty until a conversion run got past its save dialog.
  virtual QString mp3OutputName() const = 0;
  // The options menu and the open button.
  virtual void enableAfterTagEditor() = 0;
};

}  // namespace tags
