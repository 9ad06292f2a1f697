#pragma once
// Runs interleaved stereo float samples through sox's own effects, as an outside reference.

#include <QStringList>
#include <span>
#include <vector>

namespace effects_test {

// The samples after the sox effects (e.g. {"equalizer", "1500", "2.5o", "10"}); empty, with a
// test failure, when sox fails.
std::vector<float> soxFiltered(std::span<const float> samples, const QStringList& effects);

}  // namespace effects_test
