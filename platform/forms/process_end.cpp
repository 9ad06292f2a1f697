#include "platform/forms/process_end.h"

#include <cstdio>
#include <cstdlib>

namespace forms {
namespace {

std::function<void()>& testHandler() {
  static std::function<void()> handler;
  return handler;
}

}  // namespace

void endProcess() {
  if (testHandler()) {
    testHandler()();
    return;
  }
  // The windows have finished their own files before they end the process; destructors of
  // windows and libraries must not run in the middle of an event handler.
  std::fflush(nullptr);
  std::_Exit(0);
}

void setProcessEndForTesting(std::function<void()> handler) { testHandler() = std::move(handler); }

}  // namespace forms
