#pragma once
// cLameEncoderVersion: the encoder library's version record, asked for once at creation and
// offered as read-only values.

#include "platform/lameenc/blade_enc.h"

#include <QDate>
#include <QString>

#include <cstdint>

namespace encoder {

class cLameEncoderVersion {
 public:
  cLameEncoderVersion();

  std::uint8_t DllMajorVersion() const { return record_.byDLLMajorVersion; }
  std::uint8_t DllMinorVersion() const { return record_.byDLLMinorVersion; }
  std::uint8_t MajorVersion() const { return record_.byMajorVersion; }
  std::uint8_t MinorVersion() const { return record_.byMinorVersion; }
  // The record's year, month and day, a month or day beyond its range carrying over into the
  // following months or years; 30 December 1899 (the zero date) when the result lies outside
  // the years 100 to 9999.
  QDate ReleaseDate() const { return releaseDate_; }
  // The record's home page text (Windows-1252) up to its first zero byte.
  QString HomePage() const { return homePage_; }
  std::uint8_t AlphaLevel() const { return record_.byAlphaLevel; }
  std::uint8_t BetaLevel() const { return record_.byBetaLevel; }
  std::uint8_t MMXEnabled() const { return record_.byMMXEnabled; }

 private:
  void DecodeReleaseDate();
  void DecodeHomePage();

  BE_VERSION record_{};
  QDate releaseDate_;
  QString homePage_;
};

}  // namespace encoder
