// The device, version, configuration and error calls the programs make at start-up.

#include "platform/audio/bass.h"
#include "platform/audio/bass_fx.h"
#include "platform/audio/device_choice.h"
#include "platform/audio/output_device.h"

#include <QTemporaryFile>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

class DeviceTest : public testing::Test {
 protected:
  void TearDown() override {
    BASS_Free();
    audio::setDefaultDeviceChoice(audio::DeviceChoice::Silent);
  }
};

TEST_F(DeviceTest, VersionsAreTwoPointFour) {
  EXPECT_EQ(BASS_GetVersion() >> 16, 0x0204U);
  EXPECT_EQ(BASS_FX_GetVersion() >> 16, 0x0204U);
}

TEST_F(DeviceTest, OpensOnceAndFreesOnce) {
  ASSERT_TRUE(BASS_Init(-1, 44100, 0, nullptr, nullptr));
  EXPECT_EQ(BASS_ErrorGetCode(), BASS_OK);
  EXPECT_FALSE(BASS_Init(-1, 44100, 0, nullptr, nullptr));
  EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_ALREADY);
  EXPECT_TRUE(BASS_Free());
  EXPECT_FALSE(BASS_Free());
  EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_INIT);
  EXPECT_TRUE(BASS_Init(-1, 44100, 0, nullptr, nullptr)) << "the device opens again after it was freed";
}

struct BadInit {
  int device;
  DWORD freq;
  int error;
};

class DeviceRefusals : public DeviceTest, public testing::WithParamInterface<BadInit> {};

TEST_P(DeviceRefusals, FailWithTheirCode) {
  EXPECT_FALSE(BASS_Init(GetParam().device, GetParam().freq, 0, nullptr, nullptr));
  EXPECT_EQ(BASS_ErrorGetCode(), GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(Table, DeviceRefusals,
                         testing::Values(BadInit{7, 44100, BASS_ERROR_DEVICE}, BadInit{-2, 44100, BASS_ERROR_DEVICE},
                                         BadInit{-1, 0, BASS_ERROR_FREQ}));

TEST_F(DeviceTest, FailsOnlyWhereNoDeviceCanOpen) {
  audio::setDefaultDeviceChoice(audio::DeviceChoice::Unavailable);
  EXPECT_FALSE(BASS_Init(-1, 44100, 0, nullptr, nullptr));
  EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_DRIVER);
  EXPECT_TRUE(BASS_Init(0, 44100, 0, nullptr, nullptr)) << "the silent device always opens";
}

TEST_F(DeviceTest, TheDefaultDeviceOpensWithOrWithoutASoundCard) {
  audio::setDefaultDeviceChoice(audio::DeviceChoice::PortAudioOrSilent);
  EXPECT_TRUE(BASS_Init(-1, 44100, 0, nullptr, nullptr));
}

// What opening the default device writes on standard error: nothing where the machine has a sound
// card; the one line without one.
std::string noticeOfThisMachine() {
  const bool soundCard = audio::openPortAudioDevice(44100, [](std::int16_t*, std::size_t) {}) != nullptr;
  return soundCard ? std::string() : std::string("No sound device could be opened: playback is silent.\n");
}

// What the process writes on its standard error while work runs; empty when work fails.
template <typename Work>
std::string standardErrorOf(Work work) {
  QTemporaryFile capture;
  if (!capture.open()) return "no capture";
  std::fflush(stderr);
  const int saved = ::dup(STDERR_FILENO);
  ::dup2(capture.handle(), STDERR_FILENO);
  const bool worked = work();
  std::fflush(stderr);
  ::dup2(saved, STDERR_FILENO);
  ::close(saved);
  capture.seek(0);
  return worked ? capture.readAll().toStdString() : "the work failed";
}

// Runs work in a process of its own, as a program start does (the notice is given once per
// process, so a test run before in this one must not have used it up), and expects it to write
// exactly told on its standard error.
template <typename Work>
void expectStandardErrorOfOwnProcess(Work work, const std::string& told) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        audio::setDefaultDeviceChoice(audio::DeviceChoice::PortAudioOrSilent);
        const std::string said = standardErrorOf(work);
        std::fputs(said.c_str(), stdout);
        std::_Exit(said == told ? 0 : 1);
      },
      testing::ExitedWithCode(0), "")
      << "expected on standard error: \"" << told << "\"";
}

TEST_F(DeviceTest, OpeningTheDefaultDeviceSaysOnlyWhetherPlaybackIsSilent) {
  // Freeing the device says nothing.
  expectStandardErrorOfOwnProcess([] { return BASS_Init(-1, 44100, 0, nullptr, nullptr) && BASS_Free(); },
                                  noticeOfThisMachine());
}

TEST_F(DeviceTest, APlaybackWithoutSoundIsToldOncePerProcess) {
  // As a program start does: the device opened, freed and opened again, and a player's own output.
  expectStandardErrorOfOwnProcess(
      [] {
        return BASS_Init(-1, 44100, 0, nullptr, nullptr) && BASS_Free() && BASS_Init(-1, 44100, 0, nullptr, nullptr) &&
               audio::openDefaultOutput(44100, [](std::int16_t*, std::size_t) {}) != nullptr;
      },
      noticeOfThisMachine());
}

TEST_F(DeviceTest, ErrorCodesBelongToTheCallingThread) {
  EXPECT_FALSE(BASS_Free());
  std::thread other([] {
    EXPECT_TRUE(BASS_SetConfig(BASS_CONFIG_FLOATDSP, 1));
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_OK);
  });
  other.join();
  EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_INIT);
}

TEST_F(DeviceTest, UnknownConfigOptionsAreRefused) {
  EXPECT_FALSE(BASS_SetConfig(12345, 1));
  EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_ILLTYPE);
}

}  // namespace
