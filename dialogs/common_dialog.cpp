#include "dialogs/common_dialog.h"

namespace dialogs {
namespace {

bool isIconSize(std::int32_t size) { return size == 16 || size == 32; }

}  // namespace

CommonDialog::CommonDialog(SystemActions& actions) : actions_(actions) { customColors_.fill(forms::kWhite); }

void CommonDialog::Action(std::int32_t dialog) {
  switch (dialog) {
    case 1: ShowOpen(); break;
    case 2: ShowSave(); break;
    case 3: ShowColor(); break;
    case 4: ShowFont(); break;
    case 5: ShowPrinter(); break;
    case 6: ShowHelp(); break;
    case 7: ShowAbout(); break;
    case 8: ShowFolder(); break;
    case 9: ShowFormat(0, 0, 0); break;
    case 10: ShowIcon(); break;
    case 11: ShowObjectProp(QString(), QString()); break;
    case 12: ShowRestart(); break;
    case 13: ShowRun(); break;
    case 14: ShowShutDown(); break;
    default: break;
  }
}

std::int32_t CommonDialog::IconSize() {
  if (!isIconSize(iconSize_)) iconSize_ = 32;
  return iconSize_;
}

void CommonDialog::IconSize(std::int32_t value) { iconSize_ = isIconSize(value) ? value : 32; }

}  // namespace dialogs
