#include "dialogs/formp3.h"

#include "dialogs/design_units.h"
#include "dialogs/help_printing.h"
#include "platform/forms/dialog_service.h"
#include "platform/forms/fixed_border.h"
#include "platform/forms/form_instance.h"
#include "platform/forms/printer.h"
#include "platform/forms/program_folder.h"
#include "platform/forms/window_place.h"

#include <QPlainTextEdit>
#include <QPushButton>

namespace dialogs {
namespace {

const QString kNoticeTitle = QStringLiteral("Brisolde");
const QString kHelpFileName = QStringLiteral("leggimi.txt");
constexpr int kButtonRowTwips = 900;

forms::FormInstance<formp3>& instance() {
  static forms::FormInstance<formp3> form;
  return form;
}

void paintButton(QPushButton* button, const QString& background) {
  button->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; }").arg(background));
}

}  // namespace

formp3::formp3(const HelpCopy& copy, QWidget* owner)
    : QWidget(owner), asksForPrinter_(copy.asksForPrinter) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Help"));
  const int width = twips(copy.clientTwips.width());
  const int height = twips(copy.clientTwips.height());
  forms::setFixedBorder(*this, Qt::Window, {width, height});

  Text2 = new QPlainTextEdit(copy.usageText, this);
  Text2->setReadOnly(true);
  Text2->setLineWrapMode(QPlainTextEdit::NoWrap);
  Text2->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Text2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Text2->setFont(designFont(kTahoma, 9.75, true));
  Text2->setGeometry(0, 0, width, height - twips(kButtonRowTwips));
  Text2->hide();

  const int buttonTop = height - twips(kButtonRowTwips) + twips(150);
  const QSize buttonSize(twips(1200), twips(600));
  CmdPrint = new QPushButton(this);
  CmdPrint->setIcon(QIcon(QStringLiteral(":/icons/print.xpm")));
  CmdPrint->setToolTip(QStringLiteral("Print"));
  paintButton(CmdPrint, QStringLiteral("#2040c0"));
  CmdPrint->setGeometry(QRect(QPoint(width - twips(240) - buttonSize.width(), buttonTop), buttonSize));
  CmdExit = new QPushButton(this);
  if (copy.pictureExit) {
    CmdExit->setIcon(QIcon(QStringLiteral(":/icons/exit.xpm")));
    CmdExit->setToolTip(QStringLiteral("Exit"));
    paintButton(CmdExit, QStringLiteral("#ff0000"));
  } else {
    CmdExit->setText(QStringLiteral("Exit"));
    paintButton(CmdExit, QStringLiteral("#a6caf0"));
  }
  CmdExit->setGeometry(QRect(QPoint(CmdPrint->x() - twips(240) - buttonSize.width(), buttonTop), buttonSize));

  connect(CmdExit, &QPushButton::clicked, this, &formp3::CmdExit_Click);
  connect(CmdPrint, &QPushButton::clicked, this, &formp3::CmdPrint_Click);
  Form_Load();
}

void formp3::Form_Load() { Text2->show(); }

void formp3::CmdExit_Click() {
  Text2->hide();
  close();
}

void formp3::CmdPrint_Click() {
  forms::MsgBox(QStringLiteral("Controllare la Stampante"), forms::vbOKOnly, kNoticeTitle);
  const QString path = forms::pathIn(forms::programFolder(), kHelpFileName);
  const std::optional<QStringList> lines = readHelpLines(path);
  if (!lines) {
    forms::MsgBox(QStringLiteral("Impossibile leggere il file ") + path, forms::vbExclamation, kNoticeTitle);
    return;
  }
  if (asksForPrinter_ && !choosePrinter()) return;
  const QString failure = printHelpLines(forms::currentPrinter(), *lines);
  if (!failure.isEmpty()) forms::MsgBox(failure, forms::vbExclamation, kNoticeTitle);
}

bool formp3::choosePrinter() {
  forms::PrinterDialogRequest request;
  request.owner = winId();
  request.printer = forms::currentPrinterSettings().value_or(forms::PrinterSettings{});
  const forms::PrinterDialogResult result = forms::dialogs().printerDialog(request);
  if (result.cancelled) return false;
  forms::setCurrentPrinter(result.printer);
  return true;
}

formp3& showHelp(const HelpCopy& copy, QWidget* owner) {
  const bool loading = !instance().exists();
  formp3& help = instance().get(copy, owner);
  if (loading) forms::placeCentred(help, owner);
  help.show();
  help.raise();
  help.activateWindow();
  return help;
}

formp3* loadedHelp() { return instance().loaded(); }

}  // namespace dialogs
