#pragma once
// A CommonDialog whose dialogs are answered by a script and whose system actions are recorded.

#include "dialogs/common_dialog.h"
#include "dialogs/common_dialog_error.h"
#include "tests/dialogs/recording_system_actions.h"
#include "tests/support/scripted_dialogs.h"

#include <gtest/gtest.h>

#include <optional>

namespace dialogs_test {

class CommonDialogTest : public ::testing::Test {
 protected:
  void TearDown() override { EXPECT_TRUE(dialogs->allAnswersUsed()); }

  // The number of the CommonDialogError that action raises, none when it raises none.
  template <typename Action>
  static std::optional<std::int32_t> raisedBy(Action&& action) {
    try {
      action();
    } catch (const dialogs::CommonDialogError& error) {
      return error.number();
    }
    return std::nullopt;
  }

  testing_support::ScopedScriptedDialogs dialogs;
  RecordingSystemActions actions;
  dialogs::CommonDialog dialog{actions};
};

}  // namespace dialogs_test
