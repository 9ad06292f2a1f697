// Every test program runs with a QApplication (offscreen in tests, on a screen of 1280 x 800, the
// smallest the windows are laid out for), instant waits and the silent audio device, so windows,
// dialogs and playback behave as in the programs without a display, a sound card or real delays.

#include "platform/audio/bass.h"
#include "platform/audio/device_choice.h"
#include "platform/forms/waits.h"

#include <QApplication>
#include <gmock/gmock.h>

int main(int argc, char* argv[]) {
  // Windows never reach a display in tests, whoever starts the program; the offscreen platform's
  // own screen is 800 x 800.
  const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
  if (platform.isEmpty() || platform == "offscreen") {
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" SONDREL_TEST_SCREEN);
  }
  QApplication app(argc, argv);
  forms::setInstantWaits(true);
  audio::setDefaultDeviceChoice(audio::DeviceChoice::Silent);
  ::testing::InitGoogleMock(&argc, argv);
  const int result = RUN_ALL_TESTS();
  // A song a test left playing stops before the application goes, so that none of its syncs
  // reaches for windows and the event loop after they are destroyed.
  BASS_Free();
  return result;
}
