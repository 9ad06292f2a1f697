// m INPUT OUTPUT: turns a karaoke file into a format-0 MIDI file that keeps every event, the
// words among them as text events at their times, for the editor's karaoke-to-MIDI conversion.
// Exit status 0 only when OUTPUT was written whole; otherwise a message on standard error, and
// OUTPUT is left as it was.

#include "platform/forms/atomic_file.h"
#include "platform/smf/format0.h"
#include "platform/smf/reader.h"
#include "platform/smf/writer.h"

#include <QFile>
#include <cstdio>
#include <string>

namespace {

constexpr int kFailed = 1;
constexpr int kUsage = 2;

int fail(const std::string& message) {
  std::fprintf(stderr, "m: %s\n", message.c_str());
  return kFailed;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: m INPUT OUTPUT\n");
    return kUsage;
  }
  const std::string input = argv[1];
  const smf::Result<smf::File> karaoke = smf::readFile(input);
  if (!karaoke) {
    // A file that cannot be opened says why; only one that was read can fail to be MIDI.
    if (karaoke.failure().unreadable) return fail(karaoke.error());
    return fail(input + " is not a Standard MIDI File: " + karaoke.error());
  }
  const smf::Result<std::string> bytes = smf::write(smf::mergedToFormat0(karaoke.value()));
  if (!bytes) return fail("cannot convert " + input + ": " + bytes.error());
  const QString failure = forms::writeFileAtomically(QFile::decodeName(argv[2]), QByteArrayView(bytes.value()));
  if (!failure.isEmpty()) return fail(failure.toStdString());
  return 0;
}
