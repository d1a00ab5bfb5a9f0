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
// once per position, and closes the gap. One pass: `read` runs ahead of
// `write` by the number of joins so far. The places above the new end keep
// copies of the old last event, as moving the events up one by one leaves them.
void joinTies(std::vector<WorkEvent>& events, std::int32_t& end) {
  const auto top = static_cast<std::int32_t>(events.size()) - 1;
  if (end > top) end = top;
  if (end < 2) return;
  const WorkEvent oldLast = events[static_cast<std::size_t>(end)];
  std::int32_t write = 1;
  for (std::int32_t read = 1; read <= end; ++write) {
    WorkEvent event = events[static_cast<std::size_t>(read)];
    const WorkEvent* next = read < end ? &events[static_cast<std::size_t>(read) + 1] : nullptr;
    if (next && event.Haltebogen > 0 && event.NotenID == next->NotenID) {
      event.Wert += next->Wert;
      --event.Haltebogen;
      read += 2;
    } else {
      read += 1;
    }
    events[static_cast<std::size_t>(write)] = event;
  }
  const std::int32_t newEnd = write - 1;
  for (std::int32_t m = newEnd + 1; m <= end; ++m) events[static_cast<std::size_t>(m)] = oldLast;
  end = newEnd;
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
