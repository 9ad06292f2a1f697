// The menu items that reach outside the window (About box, help window, the editor program) and
// the support mail link Label6.

#include "converter/frm_midi_test.h"
#include "dialogs/program_copies.h"
#include "platform/forms/dialog_service.h"
#include "platform/forms/label_click.h"
#include "platform/forms/program_folder.h"
#include "platform/forms/program_start.h"

#include <QAction>
#include <QLabel>
#include <QUrl>
#include <QUrlQuery>

namespace sondrel {
namespace {

const QString kEditorProgram = QStringLiteral("partivo");
const QString kMailSubject = QStringLiteral("(Informazioni Fast Brevanto KARAOKE 2.3)");

}  // namespace

QWidget* frmMidiTest::buildContactLink() {
  Label6 = new QLabel(dialogs::supportAddress(), this);
  Label6->setCursor(Qt::PointingHandCursor);
  Label6->setStyleSheet(QStringLiteral("QLabel { color: blue; text-decoration: underline; }"));
  return Label6;
}

void frmMidiTest::connectLinks() {
  connect(Snorma, &QAction::triggered, this, &frmMidiTest::Snorma_Click);
  connect(Shelp, &QAction::triggered, this, &frmMidiTest::Shelp_Click);
  connect(Sabout, &QAction::triggered, this, &frmMidiTest::Sabout_Click);
  forms::onLabelClick(Label6, [this] { Label6_Click(); });
}

void frmMidiTest::Sabout_Click() { dialogs::showAbout(dialogs::sondrelAboutCopy()); }

void frmMidiTest::Shelp_Click() { dialogs::showHelp(dialogs::sondrelHelpCopy(), this); }

void frmMidiTest::Snorma_Click() {
  const QString program = forms::pathIn(forms::programFolder(), kEditorProgram);
  if (!forms::startProgram(program)) forms::MsgBox(QStringLiteral("Can't start ") + program, forms::vbExclamation);
}

void frmMidiTest::Label6_Click() {
  QUrl mail;
  mail.setScheme(QStringLiteral("mailto"));
  mail.setPath(dialogs::supportAddress());
  QUrlQuery query;
  query.addQueryItem(QStringLiteral("subject"), kMailSubject);
  mail.setQuery(query);
  // Without a mail program the user still needs the address to write from elsewhere.
  forms::openWithDesktop(mail, this, [] {
    forms::MsgBox(QStringLiteral("No mail program could be opened. Please write to %1 from the mail program or web "
                                 "mail you use.")
                      .arg(dialogs::supportAddress()),
                  forms::vbExclamation);
  });
}

}  // namespace sondrel
