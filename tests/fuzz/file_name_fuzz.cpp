// libFuzzer target for the file-name parser: any path parses, and the texts are those its
// definition gives: the file name's own, or, when that gives no title and the path has a folder
// left to move into the name, those of the path with its last folder moved in.

#include "tags/blank_trim.h"
#include "tags/file_name_parser.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

bool sameTexts(const tags::SongTexts& a, const tags::SongTexts& b) {
  return a.Title == b.Title && a.Artist == b.Artist && a.Album == b.Album && a.Comment == b.Comment &&
         a.Year == b.Year && a.Genre == b.Genre;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QString path = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const tags::SongTexts texts = tags::ParseFileName(path);

  const QString file = path.sliced(path.lastIndexOf(u'/') + 1);
  // With one "/" the name is read alone.
  const tags::SongTexts ofName = tags::ParseFileName(u'/' + file);
  QString name = file.first(file.contains(u'.') ? file.lastIndexOf(u'.') : file.size());
  name = tags::trimBlanks(name);
  const bool movesFolderIn = path.count(u'/') >= 2 && name.contains(u' ') && ofName.Title.isEmpty() &&
                             !tags::trimBlanks(name.replace(u'_', u' ')).startsWith(u'(');
  fuzz::require(sameTexts(texts, movesFolderIn ? tags::ParseFileName(tags::FolderAndName(path)) : ofName),
                "the texts are the name's, or the path's with its last folder moved into the name");
  return 0;
}
