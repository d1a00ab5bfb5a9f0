#include "audio/phrase_ends.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "audio/midi_timing.h"
#include "midi/note_preparation.h"

namespace korvalin {
namespace {

constexpr std::size_t kMelodyTrack = 1;

// For each note the melody track plays, in order: whether a phrase ends with it.
// The builder plays the events from the first to the last one above 2; in
// between every event above 1 is a note and the others are rests.
std::vector<bool> phraseEndFlags(const SongModel& song) {
  const WorkingCopies copies = zzMidiNotenVorbereiten(song);
  const auto& events = copies.MelodieKopie;
  const auto top = std::min<std::int32_t>(copies.MelodieKopieEnde, static_cast<std::int32_t>(events.size()) - 1);
  std::int32_t first = 0, last = 0;
  for (std::int32_t i = 1; i <= top; ++i) {
    if (events[static_cast<std::size_t>(i)].NotenID <= 2) continue;
    if (first == 0) first = i;
    last = i;
  }
  std::vector<bool> flags;
  if (first == 0) return flags;
  for (std::int32_t nr = first; nr <= last; ++nr) {
    const WorkEvent& event = events[static_cast<std::size_t>(nr)];
    if (event.NotenID <= 1) continue;
    const bool restFollows = nr < last && events[static_cast<std::size_t>(nr) + 1].NotenID <= 1;
    flags.push_back(event.Atempause == 1 || restFollows || nr == last);
  }
  return flags;
}

// The rests of all tracks together: a note that ends where another begins leaves no rest.
std::vector<SongTimes::Rest> restsOf(const MidiTiming& timing) {
  std::vector<std::pair<std::int64_t, int>> changes;  // tick, +1 for a start and -1 for an end
  for (const auto& track : timing.tracks) {
    for (const auto tick : track.noteOnTicks) changes.emplace_back(tick, +1);
    for (const auto tick : track.noteOffTicks) changes.emplace_back(tick, -1);
  }
  std::sort(changes.begin(), changes.end());
  std::vector<SongTimes::Rest> rests;
  int sounding = 0;
  bool resting = false;
  for (std::size_t i = 0; i < changes.size();) {
    const std::int64_t tick = changes[i].first;
    std::size_t next = i;
    while (next < changes.size() && changes[next].first == tick) ++next;
    const bool starts = changes[next - 1].second > 0;  // the starts of a tick sort after its ends
    if (resting && starts) {
      rests.back().end = timing.seconds(tick);
      resting = false;
    }
    for (; i < next; ++i) sounding = std::max(0, sounding + changes[i].second);
    if (sounding == 0 && !resting && !starts) {
      rests.push_back({timing.seconds(tick), HUGE_VAL});
      resting = true;
    }
  }
  return rests;
}

}  // namespace

std::optional<SongTimes> findSongTimes(const SongModel& song, std::string_view image) {
  const auto timing = readMidiTiming(image);
  if (!timing) return std::nullopt;
  SongTimes times;
  times.songEnd = timing->seconds(timing->endTick());
  if (timing->tracks.size() > kMelodyTrack) {
    const auto& noteOffs = timing->tracks[kMelodyTrack].noteOffTicks;
    const std::vector<bool> flags = phraseEndFlags(song);
    // The flags follow the builder's rules; a melody track that does not match them is not guessed at.
    if (flags.size() == noteOffs.size()) {
      for (std::size_t i = 0; i + 1 < flags.size(); ++i)
        if (flags[i]) times.phraseEnds.push_back(timing->seconds(noteOffs[i]));
    }
  }
  times.phraseEnds.push_back(times.songEnd);
  times.rests = restsOf(*timing);
  return times;
}

}  // namespace korvalin
