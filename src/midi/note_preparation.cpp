#include "midi/note_preparation.h"

namespace korvalin {
namespace {

template <typename Array>
std::vector<WorkEvent> copyVoice(const Array& events) {
  std::vector<WorkEvent> copy;
  copy.reserve(events.size());
  for (const auto& e : events) copy.push_back(WorkEvent::from(e));
  return copy;
}

void clearLastBreathMark(std::vector<WorkEvent>& events, std::int32_t end) {
  if (end >= 0 && static_cast<std::size_t>(end) < events.size() && events[static_cast<std::size_t>(end)].Atempause == 1)
    events[static_cast<std::size_t>(end)].Atempause = 0;
}

// Joins each event that is tied to an equal successor with that successor,
// once per position; the later events move up.
void joinTies(std::vector<WorkEvent>& events, std::int32_t& end) {
  const auto last = static_cast<std::int32_t>(events.size()) - 1;
  if (end > last) end = last;
  for (std::int32_t i = 1; i < end; ++i) {
    auto& event = events[static_cast<std::size_t>(i)];
    const auto& next = events[static_cast<std::size_t>(i) + 1];
    if (event.Haltebogen <= 0 || event.NotenID != next.NotenID) continue;
    event.Wert += next.Wert;
    --end;
    --event.Haltebogen;
    for (std::int32_t m = i + 1; m <= end; ++m) events[static_cast<std::size_t>(m)] = events[static_cast<std::size_t>(m) + 1];
  }
}

}  // namespace

WorkingCopies zzMidiNotenVorbereiten(const SongModel& song) {
  WorkingCopies w;
  w.MelodieKopie = copyVoice(song.Melodie);
  w.BegleitungKopie = copyVoice(song.Begleitung);
  w.MelodieKopieEnde = song.MelodieEnde;
  w.BegleitungKopieEnde = song.BegleitungEnde;
  clearLastBreathMark(w.MelodieKopie, w.MelodieKopieEnde);
  clearLastBreathMark(w.BegleitungKopie, w.BegleitungKopieEnde);
  joinTies(w.MelodieKopie, w.MelodieKopieEnde);
  joinTies(w.BegleitungKopie, w.BegleitungKopieEnde);
  return w;
}

}  // namespace korvalin
