#include "platform/audio/effect_chain.h"

#include "platform/audio/effects/fx_records.h"

#include <algorithm>

namespace audio {

HandleTable<EffectSlot>& effectSlots() {
  static HandleTable<EffectSlot> table;
  return table;
}

std::size_t parameterRecordSize(DWORD type) {
  switch (type) {
    case BASS_FX_BFX_PEAKEQ: return sizeof(BASS_BFX_PEAKEQ);
    case BASS_FX_BFX_COMPRESSOR2: return sizeof(BASS_BFX_COMPRESSOR2);
    default: return 0;
  }
}

HFX EffectChain::add(DWORD type, int priority) {
  auto effect = makeEffect(type);
  if (!effect) return 0;
  auto slot = std::make_shared<EffectSlot>(EffectSlot{type, std::move(effect)});
  const HFX handle = effectSlots().add(slot);
  std::lock_guard lock(mutex_);
  const auto before = std::find_if(links_.begin(), links_.end(), [&](const Link& link) { return link.priority < priority; });
  links_.insert(before, {handle, priority, std::move(slot)});
  return handle;
}

bool EffectChain::remove(HFX handle) {
  std::shared_ptr<EffectSlot> removed;  // released outside the lock
  {
    std::lock_guard lock(mutex_);
    const auto it = std::find_if(links_.begin(), links_.end(), [&](const Link& link) { return link.handle == handle; });
    if (it == links_.end()) return false;
    removed = std::move(it->slot);
    links_.erase(it);
  }
  effectSlots().remove(handle);
  return true;
}

void EffectChain::removeAll() {
  std::vector<Link> removed;
  {
    std::lock_guard lock(mutex_);
    removed.swap(links_);
  }
  for (const Link& link : removed) effectSlots().remove(link.handle);
}

void EffectChain::process(float* interleavedStereo, std::size_t frames, double sampleRate) {
  std::lock_guard lock(mutex_);
  for (const Link& link : links_) link.slot->effect->process(interleavedStereo, frames, sampleRate);
}

}  // namespace audio
