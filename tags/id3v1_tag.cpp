#include "tags/id3v1_tag.h"

#include "platform/forms/codepage.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace tags {
namespace {

// The comment's bytes in front of an ID3v1.1 track number.
constexpr std::size_t kId3v11CommentWidth = 28;

template <std::size_t Width>
void appendField(QByteArray& bytes, const std::array<char, Width>& field) {
  bytes.append(field.data(), static_cast<qsizetype>(Width));
}

template <std::size_t Width>
void takeField(QByteArrayView bytes, qsizetype& offset, std::array<char, Width>& field) {
  std::copy_n(bytes.data() + offset, Width, field.begin());
  offset += static_cast<qsizetype>(Width);
}

// Bytes left-aligned in a field, cut at its width or filled up with spaces.
void setAnsiText(std::span<char> field, const std::string& bytes) {
  const std::size_t kept = std::min(bytes.size(), field.size());
  std::fill(std::copy_n(bytes.begin(), kept, field.begin()), field.end(), ' ');
}

}  // namespace

void setId3v1Text(std::span<char> field, const QString& text) { setAnsiText(field, forms::toAnsi(text)); }

QString id3v1Text(std::span<const char> field) {
  const std::string_view bytes(field.data(), field.size());
  return forms::fromAnsi(bytes.substr(0, bytes.find('\0')));
}

std::uint8_t id3v1Track(const Id3v1Tag& tag) {
  return tag.Comment[kId3v11CommentWidth] == '\0' ? static_cast<std::uint8_t>(tag.Comment[kId3v11CommentWidth + 1]) : 0;
}

void setId3v1Comment(Id3v1Tag& tag, const QString& text, std::uint8_t track) {
  const std::string bytes = forms::toAnsi(text);
  if (track == 0 || bytes.size() > kId3v11CommentWidth) {
    setAnsiText(tag.Comment, bytes);
    return;
  }
  setAnsiText(std::span(tag.Comment).first(kId3v11CommentWidth), bytes);
  tag.Comment[kId3v11CommentWidth] = '\0';
  tag.Comment[kId3v11CommentWidth + 1] = static_cast<char>(track);
}

QByteArray id3v1Bytes(const Id3v1Tag& tag) {
  QByteArray bytes;
  bytes.reserve(kId3v1Size);
  appendField(bytes, tag.Tag);
  appendField(bytes, tag.Title);
  appendField(bytes, tag.Artist);
  appendField(bytes, tag.Album);
  appendField(bytes, tag.Year);
  appendField(bytes, tag.Comment);
  bytes.append(static_cast<char>(tag.Genre));
  return bytes;
}

std::optional<Id3v1Tag> parseId3v1(QByteArrayView last128) {
  if (last128.size() != kId3v1Size || !last128.startsWith("TAG")) return std::nullopt;
  Id3v1Tag tag;
  qsizetype offset = 0;
  takeField(last128, offset, tag.Tag);
  takeField(last128, offset, tag.Title);
  takeField(last128, offset, tag.Artist);
  takeField(last128, offset, tag.Album);
  takeField(last128, offset, tag.Year);
  takeField(last128, offset, tag.Comment);
  tag.Genre = static_cast<std::uint8_t>(last128[offset]);
  return tag;
}

}  // namespace tags
