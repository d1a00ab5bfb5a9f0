#pragma once

#include "audio/song_renderer.h"
#include "session/audio_file_writer.h"

namespace korvalin {

// The audio files the window saves: rendered with the preview's SoundFont,
// cut, loudness-matched, encoded and tagged, then written in one piece.
class RenderingAudioWriter : public AudioFileWriter {
 public:
  explicit RenderingAudioWriter(SongRenderer renderer = SongRenderer()) : renderer_(std::move(renderer)) {}

  AudioWriteResult write(const SongModel& song, const BuildSettings& settings, MidiArt art, AudioFormat format,
                         bool wholeSong, const std::filesystem::path& target) const override;
  bool hasSoundFont() const override { return renderer_.hasSoundFont(); }

 private:
  SongRenderer renderer_;
};

}  // namespace korvalin
