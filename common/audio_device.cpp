#include "common/audio_device.h"

#include "platform/forms/dialog_service.h"

namespace common {
namespace {

constexpr int kDefaultDevice = -1;
constexpr DWORD kOutputRate = 44100;
constexpr DWORD kRequiredVersion = 0x0204;

}  // namespace

bool openDefaultDevice() { return BASS_Init(kDefaultDevice, kOutputRate, 0, nullptr, nullptr) != kFalse; }

bool isRequiredVersion(DWORD versionWord) { return versionWord >> 16 == kRequiredVersion; }

void showLibraryError(const QString& es) {
  const int code = BASS_ErrorGetCode();
  forms::MsgBox(es + QStringLiteral("\r\n\r\nBASS error code: ") + QString::number(code), forms::vbExclamation,
                QStringLiteral("Error"));
}

}  // namespace common
