#include "tests/fuzz/fuzz_check.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace fuzz {

void require(bool condition, const char* problem) {
  if (condition) return;
  std::fprintf(stderr, "fuzz check failed: %s\n", problem);
  std::abort();
}

std::string_view bytesOf(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

QString scratchFile(const char* name, std::string_view bytes) {
  static QTemporaryDir folder;
  require(folder.isValid(), "a temporary folder can be made");
  const QString path = folder.filePath(QString::fromLatin1(name));
  QFile file(path);
  require(file.open(QIODevice::WriteOnly | QIODevice::Truncate), "the scratch file can be written");
  require(file.write(bytes.data(), static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size()),
          "the scratch file takes every byte");
  return path;
}

}  // namespace fuzz
