// The version record of the encoder interface over libmp3lame.

#include "platform/lameenc/blade_enc.h"

#include <lame/lame.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

namespace {

// Version of this interface, as the BladeEnc interface over LAME 3.100 numbers itself.
constexpr std::uint8_t kInterfaceMajor = 1;
constexpr std::uint8_t kInterfaceMinor = 32;

struct BuildDate {
  std::uint8_t day = 0;
  std::uint8_t month = 0;
  std::uint16_t year = 0;
};

// The interface reports the day it was built, from the compiler's "Mmm dd yyyy".
BuildDate buildDate() {
  constexpr std::string_view date = __DATE__;
  constexpr std::array<std::string_view, 12> months = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const auto digit = [&](std::size_t at) { return date[at] == ' ' ? 0 : date[at] - '0'; };
  BuildDate built;
  built.month = static_cast<std::uint8_t>(std::find(months.begin(), months.end(), date.substr(0, 3)) - months.begin() + 1);
  built.day = static_cast<std::uint8_t>(digit(4) * 10 + digit(5));
  built.year = static_cast<std::uint16_t>(digit(7) * 1000 + digit(8) * 100 + digit(9) * 10 + digit(10));
  return built;
}

}  // namespace

void beVersion(BE_VERSION* version) {
  if (version == nullptr) return;
  std::memset(version, 0, sizeof *version);
  lame_version_t lame{};
  get_lame_version_numerical(&lame);
  const BuildDate built = buildDate();

  version->byDLLMajorVersion = kInterfaceMajor;
  version->byDLLMinorVersion = kInterfaceMinor;
  version->byMajorVersion = static_cast<std::uint8_t>(lame.major);
  version->byMinorVersion = static_cast<std::uint8_t>(lame.minor);
  version->byDay = built.day;
  version->byMonth = built.month;
  version->wYear = built.year;
  const std::string_view homepage = get_lame_url();
  std::memcpy(version->zHomepage, homepage.data(), std::min(homepage.size(), sizeof version->zHomepage - 1));
  version->byAlphaLevel = static_cast<std::uint8_t>(lame.alpha);
  version->byBetaLevel = static_cast<std::uint8_t>(lame.beta);
  version->byMMXEnabled = 0;  // LAME's own SIMD choice is not reported
}
