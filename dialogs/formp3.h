#pragma once
// The help window both programs carry: the program's usage text in a scrolling box, a button
// that prints the help text file "leggimi.txt" of the program folder, and one that closes it.

#include <QSize>
#include <QString>
#include <QWidget>

class QPlainTextEdit;
class QPushButton;

namespace dialogs {

struct HelpCopy {
  QString usageText;
  QSize clientTwips;
  // The converter's exit button (Command1) shows a picture on red; the editor's reads "Exit".
  bool pictureExit = false;
  // Only the editor's copy carries the printer dialog control.
  bool asksForPrinter = false;
};

class formp3 final : public QWidget {
  Q_OBJECT

 public:
  formp3(const HelpCopy& copy, QWidget* owner);

  void Form_Load();
  // The converter's copy names its exit button Command1; it behaves the same.
  void CmdExit_Click();
  void CmdPrint_Click();

  QPlainTextEdit* Text2 = nullptr;
  QPushButton* CmdExit = nullptr;
  QPushButton* CmdPrint = nullptr;

 private:
  // The printer dialog over the current printer; false when the user cancels it.
  bool choosePrinter();

  bool asksForPrinter_ = false;
};

// Shows the program's help window modeless, owned by owner (null: none): created on first use,
// brought forward while it is open, still with the owner it was created with. It unloads when it
// closes.
formp3& showHelp(const HelpCopy& copy, QWidget* owner);

// The help window while it is loaded, else null.
formp3* loadedHelp();

}  // namespace dialogs
