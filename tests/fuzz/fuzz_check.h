#pragma once
// What every fuzz target shares: stopping on a broken promise, so that libFuzzer keeps the input
// that broke it, and the input as a file for readers that take a path.

#include <QString>

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace fuzz {

// Prints the problem and aborts when condition is false.
void require(bool condition, const char* problem);

std::string_view bytesOf(const std::uint8_t* data, std::size_t size);

// Writes the bytes to a file named name in a folder of this run's own and returns its path.
QString scratchFile(const char* name, std::string_view bytes);

}  // namespace fuzz
