#include "session/song_settings.h"

#include <algorithm>

namespace korvalin {
namespace {

int sliderTransposition(const SongSettings& settings) {
  return std::clamp(settings.Transponieren - kNoTransposition, kTransposeMin, kTransposeMax);
}

int sliderSpeed(const SongSettings& settings) { return std::clamp<int>(settings.Speed, kSpeedMin, kSpeedMax); }

}  // namespace

std::string transpositionText(int semitones) {
  return semitones > 0 ? "+" + std::to_string(semitones) : std::to_string(semitones);
}

std::string speedText(int beatsPerMinute) { return std::to_string(beatsPerMinute); }

SongControls songControls(const SongModel& song) {
  SongControls controls;
  if (!song.isOpen()) return controls;
  controls.transposition = sliderTransposition(song.LiedEinstellungen);
  controls.speed = sliderSpeed(song.LiedEinstellungen);
  controls.breathPause = song.defaultBreathSlider();
  controls.transpositionText = transpositionText(controls.transposition);
  controls.speedText = speedText(controls.speed);
  controls.breathPauseText = std::to_string(controls.breathPause);
  controls.slidersEnabled = true;
  controls.breathPauseEnabled = song.AtempausenVorhanden;
  controls.resetEnabled = song.LiedGeaendert;
  return controls;
}

void setTransposition(SongModel& song, int semitones) {
  const auto held = static_cast<std::uint8_t>(semitones + kNoTransposition);
  if (!song.isOpen() || song.LiedEinstellungen.Transponieren == held) return;
  song.LiedEinstellungen.Transponieren = held;
  song.LiedGeaendert = true;
}

void setSpeed(SongModel& song, int beatsPerMinute) {
  const auto held = static_cast<std::uint8_t>(beatsPerMinute);
  if (!song.isOpen() || song.LiedEinstellungen.Speed == held) return;
  song.LiedEinstellungen.Speed = held;
  song.LiedGeaendert = true;
}

void resetSongSettings(SongModel& song) {
  if (!song.isOpen()) return;
  song.LiedEinstellungen.Speed = static_cast<std::uint8_t>(song.LiedKopf.Speed);
  song.LiedEinstellungen.Atempause = static_cast<std::uint8_t>(song.LiedKopf.Atempause);
  song.LiedEinstellungen.Transponieren = kNoTransposition;
  song.LiedGeaendert = false;
}

BuildSettings buildSettings(const SongModel& song, const SongSettings& settings, const Sound& sound) {
  BuildSettings build;
  if (song.isOpen()) {
    build.transposition = sliderTransposition(settings);
    build.speed = sliderSpeed(settings);
    build.breathPause = song.defaultBreathSlider();
  }
  build.melodyProgram = sound.MelodieInstr;
  build.accompanimentProgram = sound.AkkordInstr;
  build.accompanimentVolume = sound.AkkordVol;
  return build;
}

}  // namespace korvalin
