#include "platform/midifile/track_edits.h"

namespace MidifileLib {
namespace {

bool isEndOfTrack(const smf::Event& event) { return event.isMeta(smf::meta::EndOfTrack); }

QString endOfTrackNotLast() { return QStringLiteral("an end of track can only be the last event of its track"); }

QString whyUnwritable(const smf::Event& event) {
  const std::string problem = smf::whyInvalid(event);
  return problem.empty() ? QString() : QString::fromStdString(problem);
}

}  // namespace

QString whyCannotReplace(const smf::Track& track, std::size_t index, const smf::Event& event) {
  if (QString problem = whyUnwritable(event); !problem.isEmpty()) return problem;
  const bool last = index + 1 == track.events.size();
  if (isEndOfTrack(event) && !last) return endOfTrackNotLast();
  if (last && isEndOfTrack(track.events[index]) && !isEndOfTrack(event)) {
    return QStringLiteral("the end of the track cannot become another event");
  }
  return {};
}

QString whyCannotInsert(const smf::Track& track, std::size_t position, const smf::Event& event) {
  if (QString problem = whyUnwritable(event); !problem.isEmpty()) return problem;
  const bool appended = position == track.events.size();
  if (appended && !track.events.empty() && isEndOfTrack(track.events.back())) {
    return QStringLiteral("no event can follow the end of the track");
  }
  if (isEndOfTrack(event) && !appended) return endOfTrackNotLast();
  return {};
}

}  // namespace MidifileLib
