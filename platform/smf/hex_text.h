#pragma once
// "0x9F": how error messages show a byte.

#include <cstdint>
#include <string>

namespace smf {

inline std::string hexByte(std::uint8_t value) {
  constexpr char digits[] = "0123456789ABCDEF";
  return std::string{'0', 'x', digits[value >> 4], digits[value & 0x0F]};
}

}  // namespace smf
