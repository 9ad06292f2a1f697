#pragma once
// The sample rates a player takes. A damaged file's header can state any rate: at 1 Hz each
// sample would be blown up into 44100, at a billion each second of output would take hours.

namespace media {

inline constexpr int kLowestRate = 1000;
inline constexpr int kHighestRate = 1'000'000;

inline bool isPlayableRate(int rate) { return rate >= kLowestRate && rate <= kHighestRate; }

}  // namespace media
