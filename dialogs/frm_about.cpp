#include "dialogs/frm_about.h"

#include "dialogs/design_units.h"
#include "platform/forms/empty_title.h"
#include "platform/forms/fixed_border.h"
#include "platform/forms/form_instance.h"
#include "platform/forms/window_place.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace dialogs {
namespace {

forms::FormInstance<frmAbout>& instance() {
  static forms::FormInstance<frmAbout> form;
  return form;
}

QLabel* makeLabel(const QString& text, const QFont& font, const QRect& twipsRect, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setFont(font);
  label->setWordWrap(true);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label->setGeometry(twips(twipsRect.x()), twips(twipsRect.y()), twips(twipsRect.width()), twips(twipsRect.height()));
  return label;
}

QFrame* makeLine(const QColor& colour, int topTwips, QWidget* parent) {
  auto* line = new QFrame(parent);
  line->setGeometry(twips(225), twips(topTwips), twips(5700), 1);
  line->setAutoFillBackground(true);
  QPalette palette = line->palette();
  palette.setColor(QPalette::Window, colour);
  line->setPalette(palette);
  return line;
}

}  // namespace

frmAbout::frmAbout(const AboutCopy& copy) {
  setAttribute(Qt::WA_DeleteOnClose);
  // A tool window keeps out of the taskbar; only the close box in an empty title bar.
  forms::setFixedBorder(*this, Qt::Tool, {twips(6150), twips(4815)});
  forms::keepEmptyTitle(*this);
  setWindowIcon(QIcon(QStringLiteral(":/icons/about.xpm")));

  auto* icon = new QLabel(this);
  icon->setPixmap(QPixmap(QStringLiteral(":/icons/about.xpm")));
  icon->setGeometry(twips(240), twips(240), 32, 32);
  lblVersion = makeLabel(copy.version, designFont(kMsSansSerif, 13.5), {1050, 240, 4900, 480}, this);
  lblDescription = makeLabel(copy.description, designFont(kTahoma, 14.25), {1050, 840, 3000, 2000}, this);
  Line1[0] = makeLine(QColor(0x80, 0x80, 0x80), 3000, this);
  Line1[1] = makeLine(Qt::white, 3000 + kTwipsPerPixel, this);
  lblDisclaimer = makeLabel(copy.disclaimer, designFont(kTahoma, 14.25, true), {240, 3240, 4000, 1400}, this);
  cmdOK = new QPushButton(QStringLiteral("OK"), this);
  cmdOK->setGeometry(twips(4500), twips(3600), twips(1400), twips(450));
  // Enter presses OK; Esc closes the dialog as OK does.
  cmdOK->setDefault(true);
  connect(cmdOK, &QPushButton::clicked, this, &frmAbout::cmdOK_Click);
}

void frmAbout::cmdOK_Click() { close(); }

frmAbout& showAbout(const AboutCopy& copy) {
  const bool loading = !instance().exists();
  frmAbout& about = instance().get(copy);
  if (loading) forms::placeCentred(about, nullptr);
  about.show();
  about.raise();
  about.activateWindow();
  return about;
}

frmAbout* loadedAbout() { return instance().loaded(); }

}  // namespace dialogs
