#pragma once
// The About box and help window of either program in a scratch program folder, with scripted
// dialogs; whatever a test leaves open is closed and unloaded after it.

#include "dialogs/program_copies.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/test_paths.h"

#include <QByteArray>
#include <gtest/gtest.h>

namespace dialog_testing {

class DialogTest : public testing::Test {
 protected:
  void TearDown() override;

  // Runs the pending deletions of closed windows: an unloaded window is gone after this.
  static void runDeferredDeletes();

  // Writes "leggimi.txt" into the program folder with these bytes.
  void writeHelpFile(const QByteArray& bytes) const;

  testing_support::ScratchProgramFolder folder_;
  testing_support::ScopedScriptedDialogs dialogs_;
};

}  // namespace dialog_testing
