#pragma once
// Sleep and the message-loop yield (DoEvents) of the forms runtime. Tests switch the waits to
// instant so that nothing in them depends on real time.

namespace forms {

// Lets the window thread's message loop run once.
void doEvents();

// Waits milliseconds while the message loop keeps running; instant in tests.
void sleep(int milliseconds);

// Waits for the thing itself: until ready() holds or timeoutMs passes, running the message loop
// meanwhile; returns ready()'s last answer. Returns as soon as ready() holds, in tests too.
template <typename Predicate>
bool waitUntil(Predicate ready, int timeoutMs);

void setInstantWaits(bool instant);
bool instantWaits();

namespace detail {
bool waitSlice(int& remainingMs);
}

template <typename Predicate>
bool waitUntil(Predicate ready, int timeoutMs) {
  int remaining = timeoutMs;
  while (!ready()) {
    if (!detail::waitSlice(remaining)) return ready();
  }
  return true;
}

}  // namespace forms
