#include "tests/karaoke/song_words.h"

#include "platform/smf/reader.h"

#include <gtest/gtest.h>

namespace karaoke_testing {
namespace {

std::vector<std::string> wordsOfType(const smf::File& song, std::uint8_t type) {
  std::vector<std::string> words;
  for (const smf::Track& track : song.tracks) {
    for (const smf::Event& event : track.events) {
      if (event.isMeta(type) && !event.bytes.starts_with('@')) words.push_back(event.bytes);
    }
  }
  return words;
}

void trimEnd(std::string& line) {
  while (!line.empty() && line.back() == ' ') line.pop_back();
}

}  // namespace

std::vector<std::string> songLines(const QString& path) {
  const auto song = smf::readFile(path.toStdString());
  EXPECT_TRUE(song.ok()) << path.toStdString();
  if (!song.ok()) return {};
  std::vector<std::string> words = wordsOfType(song.value(), smf::meta::Lyric);
  if (words.empty()) words = wordsOfType(song.value(), smf::meta::Text);

  std::vector<std::string> lines(1);
  for (const std::string& word : words) {
    for (const char byte : word) {
      if (byte == '/' || byte == '\\') {
        lines.emplace_back();
      } else {
        lines.back() += byte;
      }
    }
  }
  for (std::string& line : lines) trimEnd(line);
  std::erase_if(lines, [](const std::string& line) { return line.empty(); });
  return lines;
}

}  // namespace karaoke_testing
