#pragma once
// "End the process at once": no further window events run and no window is asked to close.
// Tests install a recorder instead, and the caller returns right after the call.

#include <functional>

namespace forms {

void endProcess();

// Replaces what endProcess does; an empty function restores the real end.
void setProcessEndForTesting(std::function<void()> handler);

}  // namespace forms
