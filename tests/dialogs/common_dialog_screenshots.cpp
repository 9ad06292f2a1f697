// Shows every dialog of CommonDialog with the real dialog service, saves a picture of each into
// the folder given as the first argument and closes it. Run on a display
// (scripts/common-dialog-screenshots.sh starts one) to look at what users get. Desktop actions
// are dry-run, so nothing is started or shut down whatever happens.

#include "dialogs/common_dialog.h"
#include "dialogs/system_actions_dry_run.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace {

// Once the dialog is up (after the ones before it, a second and a half each): saves its
// picture as name.png, then closes it as Escape would.
void pictureThenClose(const QString& folder, const QString& name, int order = 1) {
  QTimer::singleShot(1500 * order, [folder, name] {
    QWidget* dialog = QApplication::activeModalWidget();
    if (dialog == nullptr) {
      std::fprintf(stderr, "no %s dialog showed\n", qPrintable(name));
      QApplication::exit(1);
      return;
    }
    const QString file = QDir(folder).filePath(name + QStringLiteral(".png"));
    if (!dialog->grab().save(file)) std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(dialog, &escape);
  });
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <folder for the pictures>\n", argv[0]);
    return 2;
  }
  const QString folder = QString::fromLocal8Bit(argv[1]);
  QDir().mkpath(folder);

  dialogs::DryRunSystemActions actions;
  dialogs::CommonDialog dialog(actions);
  dialog.DialogTitle(QStringLiteral("Apri file MIDI"));
  dialog.Filter(QStringLiteral("Midi Files|*.mid;*.kar|All|*.*"));
  dialog.FilterIndex(1);
  dialog.InitDir(QDir::homePath());
  pictureThenClose(folder, QStringLiteral("open"));
  dialog.Action(1);

  dialog.RGBResult(0x0000FF);
  dialog.flags(0x1);
  pictureThenClose(folder, QStringLiteral("colour"));
  dialog.Action(3);

  dialog.FontName(QStringLiteral("DejaVu Sans"));
  dialog.FontSize(14);
  dialog.Bold(true);
  pictureThenClose(folder, QStringLiteral("font"));
  dialog.Action(4);

  pictureThenClose(folder, QStringLiteral("printer-error"));
  pictureThenClose(folder, QStringLiteral("printer"), 2);
  dialog.Action(5);

  dialog.AppName(QStringLiteral("Partivo"));
  dialog.DialogPrompt(QStringLiteral("Editor di file MIDI"));
  pictureThenClose(folder, QStringLiteral("about"));
  dialog.Action(7);

  dialog.DialogPrompt(QStringLiteral("Scegli la cartella dei brani"));
  pictureThenClose(folder, QStringLiteral("folder"));
  dialog.Action(8);

  pictureThenClose(folder, QStringLiteral("format"));
  dialog.Action(9);

  dialog.DialogPrompt(QStringLiteral("New settings were installed."));
  dialog.flags(2);
  pictureThenClose(folder, QStringLiteral("restart"));
  dialog.Action(12);

  dialog.DialogTitle(QString());
  dialog.DialogPrompt(QString());
  pictureThenClose(folder, QStringLiteral("run"));
  dialog.Action(13);

  pictureThenClose(folder, QStringLiteral("shutdown"));
  dialog.Action(14);

  for (const QString& call : actions.calls()) std::fprintf(stderr, "unexpected action: %s\n", qPrintable(call));
  return actions.calls().isEmpty() ? 0 : 1;
}
