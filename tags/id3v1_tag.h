#pragma once
// The ID3v1 tag: the last 128 bytes of an MP3 file. Its texts are Windows-1252, one byte per
// character, left-aligned and padded to the width of their field; a text ends at its first zero
// byte. Most tagged files carry ID3v1.1, whose comment gives its last two bytes to a zero byte
// and the track number.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace tags {

inline constexpr qsizetype kId3v1Size = 128;

template <std::size_t Width>
constexpr std::array<char, Width> blankField() {
  std::array<char, Width> field{};
  field.fill(' ');
  return field;
}

// Byte for byte the tag as it stands in the file.
struct Id3v1Tag {
  std::array<char, 3> Tag{'T', 'A', 'G'};
  std::array<char, 30> Title = blankField<30>();
  std::array<char, 30> Artist = blankField<30>();
  std::array<char, 30> Album = blankField<30>();
  std::array<char, 4> Year = blankField<4>();
  std::array<char, 30> Comment = blankField<30>();
  std::uint8_t Genre = 0;
};
static_assert(sizeof(Id3v1Tag) == kId3v1Size);

// Puts text into a field left-aligned in Windows-1252: a longer text is cut at the field's
// width, a shorter one is filled up with spaces; a character the code page lacks becomes '?'.
void setId3v1Text(std::span<char> field, const QString& text);

// A field's text: its bytes up to the first zero byte, blank padding included.
QString id3v1Text(std::span<const char> field);

// The ID3v1.1 track number: the comment's last byte when the one in front of it is zero; 0 (no
// track) otherwise.
std::uint8_t id3v1Track(const Id3v1Tag& tag);

// Puts the comment and, when track is not 0, the track number into the tag: the comment cut or
// filled up with spaces to 28 bytes, a zero byte and the track. A comment that needs more than 28
// bytes takes the whole field, and the track number is lost.
void setId3v1Comment(Id3v1Tag& tag, const QString& text, std::uint8_t track);

// The 128 bytes of the tag.
QByteArray id3v1Bytes(const Id3v1Tag& tag);

// The tag held by the last 128 bytes of a file, when they begin with "TAG".
std::optional<Id3v1Tag> parseId3v1(QByteArrayView last128);

}  // namespace tags
