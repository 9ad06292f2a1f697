#pragma once
// The About box both programs carry: the product name with its version, the program's name and a
// credit line, closed with OK (Enter and Esc too). Each program has its own copy of the texts.

#include <QDialog>
#include <QString>
#include <array>

class QFrame;
class QLabel;
class QPushButton;

namespace dialogs {

struct AboutCopy {
  QString version;      // lblVersion
  QString description;  // lblDescription
  QString disclaimer;   // lblDisclaimer, the credit line naming the maker
};

class frmAbout final : public QDialog {
  Q_OBJECT

 public:
  explicit frmAbout(const AboutCopy& copy);

  void cmdOK_Click();

  QLabel* lblVersion = nullptr;
  QLabel* lblDescription = nullptr;
  // The etched separator: a grey line with a white one right below it.
  std::array<QFrame*, 2> Line1{};
  QLabel* lblDisclaimer = nullptr;
  QPushButton* cmdOK = nullptr;
};

// Shows the program's About box modeless and without an owner: created on first use, brought
// forward while it is open. It unloads when it closes.
frmAbout& showAbout(const AboutCopy& copy);

// The About box while it is loaded, else null.
frmAbout* loadedAbout();

}  // namespace dialogs
