#include "songsource/song_builder.h"

#include <algorithm>
#include <limits>

#include "midi/chord_table.h"

namespace korvalin::abc {
namespace {

// The most events a voice may hold between its leading and trailing event.
constexpr std::size_t kMaxSongEvents = 199;
// Every note must stay playable under the whole transposition range.
constexpr int kLowestNote = 11, kHighestNote = 116;
constexpr int kUpperOctave = 36;  // chord numbers of the octave from note 60

// A melody note or rest after ties and rests are joined.
struct MelodyEvent {
  bool rest = false;
  int pitch = 0;
  std::int64_t start = 0;
  std::int64_t length = 0;
  std::int64_t tiedLength = 0;  // > 0: a tied continuation of this length follows
  bool breath = false;
  SourcePosition where;
};

struct ChordSegment {
  std::optional<int> chord;
  std::int64_t start = 0;
  std::int64_t end = 0;
  bool breath = false;
  SourcePosition where;
};

AbcError errorAt(SourcePosition where, std::string message) { return {where, std::move(message)}; }

std::variant<std::vector<MelodyEvent>, AbcError> joinMelody(const std::vector<TuneNote>& notes) {
  std::vector<MelodyEvent> events;
  std::int64_t time = 0;
  for (std::size_t i = 0; i < notes.size(); ++i) {
    const TuneNote& n = notes[i];
    if (n.rest) {
      // A rest is already a pause: a breath mark before it is dropped, rests in a row join.
      if (!events.empty() && events.back().rest) {
        events.back().length += n.length;
      } else {
        if (!events.empty()) events.back().breath = false;
        events.push_back({true, 0, time, n.length, 0, false, n.where});
      }
      time += n.length;
      continue;
    }
    if (n.pitch < kLowestNote || n.pitch > kHighestNote)
      return errorAt(n.where, "Die Note " + std::to_string(n.pitch) +
                                  " verlässt beim Transponieren um -11 bis +11 den Bereich 0 bis 127");
    MelodyEvent e{false, n.pitch, time, n.length, 0, n.breath, n.where};
    time += n.length;
    // A chain of tied notes: the first note and one continuation that holds the rest.
    while (notes[i].tieToNext) {
      if (i + 1 >= notes.size() || notes[i + 1].rest || notes[i + 1].pitch != n.pitch)
        return errorAt(notes[i].where, "Der Haltebogen führt nicht zu einer Note gleicher Tonhöhe");
      ++i;
      e.tiedLength += notes[i].length;
      e.breath = notes[i].breath;
      time += notes[i].length;
    }
    events.push_back(e);
  }
  // Rests after the last note are never played.
  while (!events.empty() && events.back().rest) events.pop_back();
  if (events.empty() || events.front().rest)
    return errorAt(notes.front().where, "Das Lied muss mit einer Note beginnen");
  events.back().breath = false;
  return events;
}

std::int64_t endOf(const MelodyEvent& e) { return e.start + e.length + e.tiedLength; }

std::variant<std::vector<ChordSegment>, AbcError> chordSegments(const Tune& tune, std::int64_t end) {
  if (tune.chords.empty() || tune.chords.front().time != 0 || !tune.chords.front().chord)
    return errorAt(tune.notes.front().where, "Die erste Note braucht ein Akkordsymbol");
  std::vector<ChordSegment> segments;
  for (std::size_t k = 0; k < tune.chords.size(); ++k) {
    const ChordChange& c = tune.chords[k];
    if (c.time >= end) break;
    const std::int64_t until = k + 1 < tune.chords.size() ? std::min(tune.chords[k + 1].time, end) : end;
    if (!c.chord && !segments.empty() && !segments.back().chord) {
      segments.back().end = until;  // "N.C." after "N.C."
      continue;
    }
    segments.push_back({c.chord, c.time, until, false, c.where});
  }
  return segments;
}

// A breath after a melody note also marks the chord sounding at its end; a chord
// that goes on past that point is divided there. Not before a rest of the chords,
// which is the pause already.
void markChordBreaths(const std::vector<MelodyEvent>& melody, std::vector<ChordSegment>& segments) {
  for (const MelodyEvent& e : melody) {
    if (!e.breath) continue;
    const std::int64_t at = endOf(e);
    const auto it = std::find_if(segments.begin(), segments.end(),
                                 [&](const ChordSegment& s) { return s.start < at && at <= s.end; });
    if (it == segments.end() || !it->chord) continue;
    if (it->end > at) {
      ChordSegment rest = *it;
      rest.start = at;
      it->end = at;
      segments.insert(it + 1, rest);
    }
    const auto marked = std::find_if(segments.begin(), segments.end(), [&](const ChordSegment& s) { return s.end == at; });
    const bool restFollows = marked + 1 != segments.end() && !(marked + 1)->chord;
    if (!restFollows) marked->breath = true;
  }
}

// The upper chord octave where its top note lies at or below the lowest melody
// note under the chord, else the lower one.
int placedChord(int chord, const ChordSegment& s, const std::vector<MelodyEvent>& melody) {
  int lowest = std::numeric_limits<int>::max();
  for (const MelodyEvent& e : melody)
    if (!e.rest && e.start < s.end && endOf(e) > s.start) lowest = std::min(lowest, e.pitch);
  const Akkord& upper = Akkorde()[static_cast<std::size_t>(chord + kUpperOctave)];
  const int top = std::max<int>({upper.Grundton, upper.Terz, upper.Quinte, upper.Septime});
  return top <= lowest && lowest != std::numeric_limits<int>::max() ? chord + kUpperOctave : chord;
}

std::optional<std::int16_t> toWert(std::int64_t sixteenths) {
  if (sixteenths <= 0 || sixteenths > std::numeric_limits<std::int16_t>::max()) return std::nullopt;
  return static_cast<std::int16_t>(sixteenths);
}

NotenEintrag makeEvent(int id, std::int16_t wert, bool breath, int ties) {
  NotenEintrag e;
  e.NotenID = static_cast<std::int16_t>(id);
  e.Wert = wert;
  e.Atempause = breath ? 1 : 0;
  e.Haltebogen = static_cast<std::int16_t>(ties);
  return e;
}

}  // namespace

std::variant<SongRecord, AbcError> buildSongRecord(const Tune& tune) {
  auto joined = joinMelody(tune.notes);
  if (auto* error = std::get_if<AbcError>(&joined)) return *error;
  const auto& melody = std::get<std::vector<MelodyEvent>>(joined);
  const std::int64_t end = endOf(melody.back());

  auto segmented = chordSegments(tune, end);
  if (auto* error = std::get_if<AbcError>(&segmented)) return *error;
  auto& segments = std::get<std::vector<ChordSegment>>(segmented);
  markChordBreaths(melody, segments);
  if (std::count_if(segments.begin(), segments.end(), [](const ChordSegment& s) { return s.chord.has_value(); }) < 2)
    return errorAt(tune.headerEnd, "Die Begleitung braucht mehr als einen Akkord");

  SongRecord record;
  record.head.Speed = tune.speed;
  record.head.Atempause = tune.breathPause;
  record.melodie.push_back({});
  for (const MelodyEvent& e : melody) {
    const auto wert = toWert(e.length);
    const auto tied = e.tiedLength ? toWert(e.tiedLength) : std::optional<std::int16_t>(0);
    if (!wert || !tied) return errorAt(e.where, "Die Note ist zu lang");
    if (e.rest) {
      record.melodie.push_back(makeEvent(0, *wert, false, 0));
    } else if (e.tiedLength) {
      record.melodie.push_back(makeEvent(e.pitch, *wert, e.breath, 1));
      record.melodie.push_back(makeEvent(e.pitch, *tied, false, 0));
    } else {
      record.melodie.push_back(makeEvent(e.pitch, *wert, e.breath, 0));
    }
  }
  record.melodie.push_back({});

  const NotenEintrag silentChord = makeEvent(-1, 0, false, 0);
  record.begleitung.push_back(silentChord);
  for (const ChordSegment& s : segments) {
    const auto wert = toWert(s.end - s.start);
    if (!wert) return errorAt(s.where, "Der Akkord ist zu lang");
    record.begleitung.push_back(s.chord ? makeEvent(placedChord(*s.chord, s, melody), *wert, s.breath, 0)
                                        : makeEvent(-1, *wert, false, 0));
  }
  record.begleitung.push_back(silentChord);

  if (record.melodie.size() - 2 > kMaxSongEvents)
    return errorAt(tune.headerEnd, "Die Melodie hat " + std::to_string(record.melodie.size() - 2) +
                                       " Ereignisse; höchstens 199 sind möglich");
  if (record.begleitung.size() - 2 > kMaxSongEvents)
    return errorAt(tune.headerEnd, "Die Begleitung hat " + std::to_string(record.begleitung.size() - 2) +
                                       " Ereignisse; höchstens 199 sind möglich");
  return record;
}

}  // namespace korvalin::abc
