#pragma once
// Which output the default device (-1) opens. Users get PortAudio's default output, or the
// silent real-time device where the machine has none; tests choose the silent device (and its
// speed), or make every device fail to open.

namespace audio {

enum class DeviceChoice { PortAudioOrSilent, Silent, Unavailable };

void setDefaultDeviceChoice(DeviceChoice choice, double silentSpeed = 1.0);

}  // namespace audio
