#include "midi/midi_builder.h"

#include "midi/chord_table.h"
#include "midi/event_encoding.h"
#include "midi/note_preparation.h"
#include "songdata/cp1252.h"

namespace korvalin {
namespace {

constexpr std::size_t kCopyrightLength = 29;
constexpr std::size_t kTrackHeadLength = 8;
constexpr int kMelodyVolume = 127;
constexpr int kPan = 64;

void put(ByteString& out, std::initializer_list<int> bytes) {
  char buffer[32];
  std::size_t n = 0;
  for (int b : bytes) buffer[n++] = static_cast<char>(b & 0xFF);
  out.append(buffer, n);
}

bool isDataByte(int value) { return value >= 0 && value <= 127; }

// What differs between the song image and the sound-test images.
struct ImageLayout {
  std::string copyright;  // Windows-1252 bytes, at most 29
  bool withAccompaniment = true;
  int melodyVolume = kMelodyVolume;
};

void appendHeader(ByteString& out, bool threeTracks) {
  out.append("MThd", 4);
  put(out, {0, 0, 0, 6, 0, 1, 0, threeTracks ? 3 : 2, 0, 0xF0});
}

void appendTempoTrack(ByteString& out, std::string_view copyright, int speed) {
  out.append("MTrk", 4);
  put(out, {0, 0, 0, 0x2C, 0, 0xFF, 0x02, 0x1D});
  std::string field(kCopyrightLength, ' ');
  field.replace(0, std::min(copyright.size(), kCopyrightLength), copyright.substr(0, kCopyrightLength));
  out.append(field);
  const auto tempo = zzMidiTempoBerechnen(speed);
  put(out, {0, 0xFF, 0x51, 0x03, tempo[0], tempo[1], tempo[2], 0, 0xFF, 0x2F, 0});
}

// Track head with a zero length and the fixed events up to the delta time before the first event.
std::size_t beginTrack(ByteString& out, int port, int program, int volume) {
  const std::size_t start = out.size();
  out.append("MTrk", 4);
  const int channel = port;
  put(out, {0, 0, 0, 0, 0, 0xFF, 0x21, 0x01, port, 0, 0xC0 + channel, program, 0, 0xB0 + channel, 0x07, volume, 0,
            0xB0 + channel, 0x0A, kPan, 0});
  return start;
}

bool endTrack(ByteString& out, std::size_t start) {
  put(out, {0xFF, 0x2F, 0});
  std::uint8_t high = 0, low = 0;
  if (!zzMidiAnzahlBerechnen(high, low, static_cast<std::int64_t>(out.size() - start - kTrackHeadLength))) return false;
  out[start + 6] = static_cast<char>(high);
  out[start + 7] = static_cast<char>(low);
  return true;
}

// The first and last index from 1 to `end` whose event sounds; both 0 if none does.
template <typename Sounds>
std::pair<std::int32_t, std::int32_t> soundingRange(const std::vector<WorkEvent>& events, std::int32_t end, Sounds sounds) {
  std::int32_t first = 0, last = 0;
  const auto top = std::min<std::int32_t>(end, static_cast<std::int32_t>(events.size()) - 1);
  for (std::int32_t i = 1; i <= top; ++i) {
    if (!sounds(events[static_cast<std::size_t>(i)])) continue;
    if (first == 0) first = i;
    last = i;
  }
  return {first, last};
}

bool appendMelody(ByteString& out, WorkingCopies& w, const BuildSettings& s) {
  const auto [first, last] = soundingRange(w.MelodieKopie, w.MelodieKopieEnde, [](const WorkEvent& e) { return e.NotenID > 2; });
  bool restWritten = false;
  for (std::int32_t nr = first; nr <= last; ++nr) {
    const WorkEvent& event = w.MelodieKopie[static_cast<std::size_t>(nr)];
    if (event.NotenID > 1) {
      const int note = event.NotenID + s.transposition;
      if (!isDataByte(note) || !zzMidiNoteEintragen(out, event, note, event.Wert, 0, s.breathPause)) return false;
      restWritten = false;
    } else if (!restWritten) {
      // The rest's length replaces the one-byte delta time that ends the track so far.
      out.pop_back();
      if (!zzMidiPauseEintragen(out, event.Wert)) return false;
      restWritten = true;
    }
  }
  return true;
}

bool appendChord(ByteString& out, WorkEvent& event, const BuildSettings& s) {
  if (event.NotenID >= kChordCount) return false;
  const Akkord& chord = Akkorde()[static_cast<std::size_t>(event.NotenID)];
  const int t = s.transposition;
  const int root = chord.Grundton + t, third = chord.Terz + t, fifth = chord.Quinte + t, seventh = chord.Septime + t;
  const bool four = chord.hasFourNotes();
  if (!isDataByte(root) || !isDataByte(third) || !isDataByte(fifth) || (four && !isDataByte(seventh))) return false;
  const auto c = [](int value) { return static_cast<char>(value); };
  const char on[] = {c(0x91), c(root), 100, 0, c(0x91), c(third), 100, 0, c(0x91), c(fifth), 100, 0, c(0x91), c(seventh), 100};
  out.append(on, four ? sizeof on : sizeof on - 4);
  if (!zzMidiAkkordwert(out, event, event.Wert, s.breathPause)) return false;
  const char off[] = {c(0x81), c(root), 100, 0, c(0x81), c(third), 100, 0, c(0x81), c(fifth), 100, 0, c(0x81), c(seventh), 100, 0};
  out.append(off, four ? sizeof off : sizeof off - 4);
  return true;
}

bool appendAccompaniment(ByteString& out, WorkingCopies& w, const BuildSettings& s) {
  const auto [first, last] =
      soundingRange(w.BegleitungKopie, w.BegleitungKopieEnde, [](const WorkEvent& e) { return e.NotenID >= 0; });
  bool restWritten = false;
  for (std::int32_t nr = first; nr <= last; ++nr) {
    WorkEvent& event = w.BegleitungKopie[static_cast<std::size_t>(nr)];
    if (event.NotenID >= 0) {
      if (!appendChord(out, event, s)) return false;
      restWritten = event.Atempause == 1 && s.breathPause > 0;
      if (restWritten) {
        out.pop_back();
        if (!zzMidiAtempausenwert(out, s.breathPause)) return false;
      }
    } else if (!restWritten) {
      out.pop_back();
      if (!zzMidiPauseEintragen(out, event.Wert)) return false;
      restWritten = true;
    }
  }
  return true;
}

bool settingsUsable(const BuildSettings& s) {
  return isDataByte(s.melodyProgram) && isDataByte(s.accompanimentProgram) && isDataByte(s.accompanimentVolume) &&
         s.breathPause >= kBreathMin && s.breathPause <= kBreathMax;
}

std::optional<ByteString> buildImage(const SongModel& song, const BuildSettings& s, const ImageLayout& layout) {
  if (!settingsUsable(s)) return std::nullopt;
  WorkingCopies w = zzMidiNotenVorbereiten(song);

  ByteString out;
  out.reserve(2048 + (layout.withAccompaniment ? 8192 : 0));
  appendHeader(out, layout.withAccompaniment);
  appendTempoTrack(out, layout.copyright, s.speed);

  const std::size_t melody = beginTrack(out, 0, s.melodyProgram, layout.melodyVolume);
  if (!appendMelody(out, w, s) || !endTrack(out, melody)) return std::nullopt;
  if (layout.withAccompaniment) {
    const std::size_t accompaniment = beginTrack(out, 1, s.accompanimentProgram, s.accompanimentVolume);
    if (!appendAccompaniment(out, w, s) || !endTrack(out, accompaniment)) return std::nullopt;
  }
  return out;
}

}  // namespace

std::optional<ByteString> zMidiDatenErmitteln(const SongModel& song, const BuildSettings& settings,
                                              std::string_view copyright, MidiArt art) {
  ImageLayout layout;
  layout.copyright = utf8ToCp1252(copyright).substr(0, kCopyrightLength);
  layout.withAccompaniment = art == MidiArt::Polyphon;
  return buildImage(song, settings, layout);
}

std::optional<ByteString> zMidiDatenErmittelnSoundtest(const SongModel& song, const BuildSettings& settings,
                                                       SoundtestArt art) {
  ImageLayout layout;
  layout.withAccompaniment = art != SoundtestArt::Melodie;
  layout.melodyVolume = art == SoundtestArt::Begleitung ? 0 : kMelodyVolume;
  return buildImage(song, settings, layout);
}

}  // namespace korvalin
