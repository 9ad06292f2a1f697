#include "platform/audio/call_log.h"

#include <algorithm>

namespace audio {
namespace {

std::mutex logMutex;

std::vector<LoggedCall>& storedCalls() {
  static std::vector<LoggedCall> calls;
  return calls;
}

}  // namespace

void CallLog::start() {
  clear();
  enabled_ = true;
}

void CallLog::stop() { enabled_ = false; }

void CallLog::record(LoggedCall call) {
  std::lock_guard lock(logMutex);
  storedCalls().push_back(std::move(call));
}

std::vector<LoggedCall> CallLog::calls() {
  std::lock_guard lock(logMutex);
  return storedCalls();
}

void CallLog::clear() {
  std::lock_guard lock(logMutex);
  storedCalls().clear();
}

std::vector<LoggedCall> CallLog::callsOf(const std::string& function) {
  std::vector<LoggedCall> found;
  std::lock_guard lock(logMutex);
  std::ranges::copy_if(storedCalls(), std::back_inserter(found),
                       [&](const LoggedCall& call) { return call.function == function; });
  return found;
}

}  // namespace audio
