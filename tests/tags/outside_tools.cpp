/*
 * Runs other programs on an MP3 file and turns their output into plain values that tests compare
 * with the project's own reading. eyeD3 and mutagen are driven by short Python scripts that print
 * one JSON object; ffprobe prints JSON itself, and the lyrics are cut out of id3info's text
 * report. Both ID3v1 readers print the same keys, so one conversion serves them and their results
 * can be compared directly.
 */
#include "tests/tags/outside_tools.h"

#include "tests/support/outside_tools.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace tags_test {
namespace {

// The path reaches the script as sys.argv[1], so it needs no quoting. Output that is no JSON
// object gives an empty object, whose values then read as "", 0 or false.
QJsonObject runPython(const QString& script, const QString& path) {
  return QJsonDocument::fromJson(testing_support::runPython(script, {path})).object();
}

// The readers differ in whether they strip the blanks that pad a field; the tests compare
// the texts without them.
OutsideId3v1 id3v1FromJson(const QJsonObject& json) {
  const auto text = [&](const char16_t* key) { return json[key].toString().trimmed(); };
  return {text(u"title"),   text(u"artist"),           text(u"album"),        text(u"year"),
          text(u"comment"), json[u"genre"].toInt(-1), json[u"track"].toInt()};
}

}  // namespace

// GoogleTest finds this through the namespace of the type and prints readable fields when a
// comparison fails.
void PrintTo(const OutsideId3v1& tag, std::ostream* out) {
  *out << "{title \"" << tag.title.toStdString() << "\", artist \"" << tag.artist.toStdString() << "\", album \""
       << tag.album.toStdString() << "\", year \"" << tag.year.toStdString() << "\", comment \""
       << tag.comment.toStdString() << "\", genre " << tag.genre << ", track " << tag.track << "}";
}

// ID3_V1 keeps eyeD3 from answering out of an ID3v2 tag. Fields it reports as None become "", -1
// for the genre or 0 for the track, the defaults of OutsideId3v1.
OutsideId3v1 eyeD3Id3v1(const QString& path) {
  return id3v1FromJson(runPython(QStringLiteral(R"(
import sys, json, eyed3, eyed3.id3
eyed3.log.setLevel("ERROR")
tag = eyed3.load(sys.argv[1], tag_version=eyed3.id3.ID3_V1).tag
print(json.dumps({
    "title": tag.title or "", "artist": tag.artist or "", "album": tag.album or "",
    "year": str(tag.getBestDate() or ""),
    "comment": tag.comments[0].text if len(tag.comments) else "",
    "genre": tag.genre.id if tag.genre else -1, "track": tag.track_num[0] or 0}))
)"),
                                 path));
}

// mutagen presents ID3v1 fields as ID3v2 frames, hence the frame names. It gives the genre as a
// name, which its place in TCON.GENRES turns back into the number.
OutsideId3v1 mutagenId3v1(const QString& path) {
  return id3v1FromJson(runPython(QStringLiteral(R"(
import sys, json
from mutagen.id3 import ID3, TCON
tag = ID3(sys.argv[1])
text = lambda key: str(tag[key]) if key in tag else ""
comments = tag.getall("COMM")
print(json.dumps({
    "title": text("TIT2"), "artist": text("TPE1"), "album": text("TALB"), "year": text("TDRC"),
    "comment": str(comments[0]) if comments else "",
    "genre": TCON.GENRES.index(tag["TCON"].genres[0]) if "TCON" in tag else -1,
    "track": int(str(tag["TRCK"])) if "TRCK" in tag else 0}))
)"),
                                 path));
}

QString id3infoLyrics(const QString& path) {
  const QString report = QString::fromLatin1(testing_support::runTool(QStringLiteral("id3info"), {path})).remove(u'\r');
  const QString marker = QStringLiteral("(Converted from Lyrics3 v2.00)[XXX]: ");
  const qsizetype start = report.indexOf(marker);
  if (start < 0) return {};
  // The lyrics run from behind the marker to the next line that starts with "===", or to the end
  // of the report when there is none.
  const qsizetype end = report.indexOf(QStringLiteral("\n==="), start);
  return report.mid(start + marker.size(), end < 0 ? -1 : end - start - marker.size());
}

OutsideStream mutagenStream(const QString& path) {
  const QJsonObject json = runPython(QStringLiteral(R"(
import sys, json
from mutagen.mp3 import MP3, JOINTSTEREO, BitrateMode
info = MP3(sys.argv[1]).info
print(json.dumps({"kbps": round(info.bitrate / 1000), "rate": info.sample_rate,
                  "joint": info.mode == JOINTSTEREO, "vbr": info.bitrate_mode == BitrateMode.VBR}))
)"),
                                     path);
  // The order must follow the members of OutsideStream: the first two are both int, so a swap
  // would still compile.
  return {json[u"kbps"].toInt(), json[u"rate"].toInt(), json[u"joint"].toBool(), json[u"vbr"].toBool()};
}

ProbedStream ffprobeStream(const QString& path) {
  const QByteArray json = testing_support::runTool(
      QStringLiteral("ffprobe"),
      {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-select_streams"), QStringLiteral("a:0"),
       QStringLiteral("-show_entries"), QStringLiteral("stream=codec_name,bit_rate,sample_rate,duration"),
       QStringLiteral("-of"), QStringLiteral("json"), path});
  // With no audio stream, at(0) is undefined and the result holds empty and zero values.
  const QJsonObject stream = QJsonDocument::fromJson(json).object()[u"streams"].toArray().at(0).toObject();
  const QString codec = stream[u"codec_name"].toString();
  // "mp3" becomes "layer 3", while a codec such as "aac" keeps its name. ffprobe writes these
  // numbers as JSON strings, so they are parsed from text: "128000" gives 128.
  return {codec.startsWith(QStringLiteral("mp")) ? QStringLiteral("layer ") + codec.mid(2) : codec,
          stream[u"bit_rate"].toString().toInt() / 1000, stream[u"sample_rate"].toString().toInt(),
          stream[u"duration"].toString().toDouble()};
}

}  // namespace tags_test
