#pragma once
// How the encoder classes report failures: every failure is thrown as a NumberedError carrying
// the number the user sees (base + code: 29670 the WAV reader, 29770 the encoder, 29870 the MP3
// writer), the source (the executable's name without extension, a point and the name of the
// raising class or procedure, such as "sondrel.cWavePlayer" or "sondrel.lameConvert") and the
// description (the message of the code). Nothing is thrown for a cancelled encoding.
//
// Two failures that are not the classes' own carry the run-time error numbers of the forms
// runtime: 6 "Overflow" (a frame count whose byte count leaves the 32-bit range) and 380
// "Invalid property value" (a read size below one frame).

#include <QString>
#include <QStringView>

#include <cstdint>
#include <exception>
#include <string>

namespace encoder {

inline constexpr std::int32_t kWavReaderErrorBase = 29670;
inline constexpr std::int32_t kLameEncoderErrorBase = 29770;
inline constexpr std::int32_t kMp3WriterErrorBase = 29870;
inline constexpr std::int32_t kOverflowError = 6;
inline constexpr std::int32_t kInvalidPropertyValueError = 380;

class NumberedError : public std::exception {
 public:
  NumberedError(std::int32_t number, QString source, QString description);

  std::int32_t number() const { return number_; }
  const QString& source() const { return source_; }
  const QString& description() const { return description_; }

  // "number source: description", for logs and test failures.
  const char* what() const noexcept override { return what_.c_str(); }

 private:
  std::int32_t number_;
  QString source_;
  QString description_;
  std::string what_;
};

// The executable's name without extension, a point and name.
QString errorSource(QStringView name);

}  // namespace encoder
