#pragma once
// The outcome of reading or writing a MIDI file: a value, or a message that says what was wrong.

#include <string>
#include <utility>
#include <variant>

namespace smf {

struct Failure {
  std::string message;
  // The file could not be opened or read at all, as opposed to holding no valid MIDI file.
  bool unreadable = false;
};

template <typename T>
class Result {
 public:
  Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
  Result(Failure failure) : state_(std::in_place_index<1>, std::move(failure)) {}

  bool ok() const { return state_.index() == 0; }
  explicit operator bool() const { return ok(); }

  // Only when ok().
  const T& value() const& { return std::get<0>(state_); }
  T& value() & { return std::get<0>(state_); }
  T&& value() && { return std::get<0>(std::move(state_)); }

  // Empty when ok().
  std::string error() const { return ok() ? std::string() : std::get<1>(state_).message; }

  // Only when !ok().
  const Failure& failure() const { return std::get<1>(state_); }

 private:
  std::variant<T, Failure> state_;
};

}  // namespace smf
