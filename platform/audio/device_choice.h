#pragma once
// Which output the default device (-1) opens. Users get PortAudio's default output, or the
// silent real-time device where the machine has none; tests choose the silent device (and its
// speed), or make every device fail to open.

#include "platform/audio/output_device.h"

#include <memory>

namespace audio {

enum class DeviceChoice { PortAudioOrSilent, Silent, Unavailable };

void setDefaultDeviceChoice(DeviceChoice choice, double silentSpeed = 1.0);

// An output of the default device as the current choice has it: PortAudio's default output or,
// where there is none, the silent device; null when no device may open (Unavailable). Every
// player of the process opens its output here, so all of them follow the same choice.
std::unique_ptr<OutputDevice> openDefaultOutput(int rate, RenderCallback render);

}  // namespace audio
