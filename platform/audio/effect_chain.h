#pragma once
// The effects on one stream, in the order they process it (higher priority first, equal
// priorities in the order they were set), and the table that finds an effect by its handle.

#include "platform/audio/effects/effect.h"
#include "platform/audio/handle_table.h"

#include <memory>
#include <mutex>
#include <vector>

namespace audio {

struct EffectSlot {
  DWORD type = 0;
  std::unique_ptr<Effect> effect;
};

// Every effect of every stream, by handle.
HandleTable<EffectSlot>& effectSlots();

// The size of the parameter record of an effect type (0 for unknown types).
std::size_t parameterRecordSize(DWORD type);

class EffectChain {
 public:
  EffectChain() = default;
  ~EffectChain() { removeAll(); }
  EffectChain(const EffectChain&) = delete;
  EffectChain& operator=(const EffectChain&) = delete;

  // 0 when the type is not one we provide.
  HFX add(DWORD type, int priority);
  bool remove(HFX handle);
  void removeAll();

  // In place, on the rendering thread.
  void process(float* interleavedStereo, std::size_t frames, double sampleRate);

 private:
  struct Link {
    HFX handle;
    int priority;
    std::shared_ptr<EffectSlot> slot;
  };

  std::mutex mutex_;
  std::vector<Link> links_;
};

}  // namespace audio
