#pragma once
// What a NumberedError carried, so tests compare number, source and description in one go.

#include "encoder/numbered_error.h"

#include <gtest/gtest.h>

#include <QString>
#include <ostream>

namespace encoder_test {

struct RaisedError {
  std::int32_t number = 0;
  QString source;
  QString description;

  bool operator==(const RaisedError&) const = default;
};

inline void PrintTo(const RaisedError& error, std::ostream* out) {
  *out << error.number << " \"" << error.source.toStdString() << "\" \"" << error.description.toStdString() << "\"";
}

// The source an error raised in this test program carries.
inline QString sourceOf(const char* name) { return QStringLiteral("test_encoder.") + QString::fromLatin1(name); }

// The NumberedError the action throws; number 0 when it throws none.
template <typename Action>
RaisedError raisedBy(Action&& action) {
  try {
    action();
  } catch (const encoder::NumberedError& error) {
    return {error.number(), error.source(), error.description()};
  }
  return {};
}

}  // namespace encoder_test
