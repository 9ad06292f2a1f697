#include "platform/audio/handle_table.h"

namespace audio {

DWORD nextHandle() {
  static std::atomic<DWORD> counter{0x10000};
  return ++counter;
}

}  // namespace audio
