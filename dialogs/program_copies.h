#pragma once
// Each program's own copy of the About box and help window texts.

#include "dialogs/formp3.h"
#include "dialogs/frm_about.h"

namespace dialogs {

AboutCopy sondrelAboutCopy();
HelpCopy sondrelHelpCopy();
AboutCopy partivoAboutCopy();
HelpCopy partivoHelpCopy();

// The maker's support address, a setting of the build.
QString supportAddress();

}  // namespace dialogs
