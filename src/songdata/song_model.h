#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "songdata/hymnal.h"
#include "songdata/note_event.h"
#include "songdata/song_record.h"

namespace korvalin {

inline constexpr int kEventSlots = kMaxEventIndex + 1;  // 201 events per voice

// The current settings of the open song, four unsigned bytes.
struct SongSettings {
  std::uint8_t Transponieren = 0;  // transposition + 11 (0 to 22; 11 means none)
  std::uint8_t Speed = 0;          // current speed, 50 to 170
  std::uint8_t Atempause = 0;      // breath-pause length, 0 to 10, from the song head
  std::uint8_t Reserve = 0;

  friend bool operator==(const SongSettings&, const SongSettings&) = default;
};

// Slider ranges of the three song settings.
inline constexpr int kTransposeMin = -11, kTransposeMax = 11;
inline constexpr int kSpeedMin = 50, kSpeedMax = 170, kSpeedNeutral = 120;
inline constexpr int kBreathMin = 0, kBreathMax = 10;

// The one open song. Empty (all zero, no caption) when no song is open.
struct SongModel {
  std::array<NotenEintrag, kEventSlots> Melodie{};
  std::array<NotenEintrag, kEventSlots> Begleitung{};
  std::int32_t MelodieEnde = 0;    // N1 - 1: the song's melody events are 1 to MelodieEnde
  std::int32_t BegleitungEnde = 0; // N2 - 1
  SongHead LiedKopf;
  SongSettings LiedEinstellungen;
  std::string LiedBezeichnung;     // caption: label, two blanks, title; empty when no song is open
  bool AtempausenVorhanden = false;
  bool LiedGeaendert = false;

  bool isOpen() const { return !LiedBezeichnung.empty(); }
  bool hasAccompaniment() const { return BegleitungEnde > 1; }

  // Back to the empty state.
  void clear();
  // Opens a song read from the data file (whose counts are within 0 to 200)
  // under the given caption; the settings take the song's defaults.
  void open(const SongRecord& record, std::string caption);

  // What the sliders show right after opening or resetting the song.
  int defaultSpeedSlider() const;
  int defaultBreathSlider() const;
};

}  // namespace korvalin
