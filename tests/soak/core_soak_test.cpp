// Every song of both hymnals of the bundled data file, built in both modes with
// every default sound and every transposition.
#include <gtest/gtest.h>

#include <chrono>
#include <iostream>
#include <string>

#include "midi/midi_builder.h"
#include "songdata/caption.h"
#include "songdata/catalogue.h"
#include "songdata/song_model.h"
#include "songdata/song_record.h"
#include "sounds/sound.h"

namespace korvalin::test {
namespace {

TEST(CoreSoak, EverySongEveryWay) {
  const auto started = std::chrono::steady_clock::now();
  const auto catalogue = readCatalogue(KORVALIN_BUNDLED_DATA_FILE);
  ASSERT_TRUE(catalogue) << KORVALIN_BUNDLED_DATA_FILE;
  const auto sounds = defaultSounds();
  ASSERT_EQ(sounds.size(), 8u);

  int songs = 0, builds = 0, failures = 0;
  for (const Hymnal hymnal : {Hymnal::Eg, Hymnal::Kg}) {
    const SongList& list = catalogue->list(hymnal, SortOrder::ByNumber);
    ASSERT_GT(list.size(), 0u) << hymnalKey(hymnal);
    for (std::size_t entry = 0; entry < list.size(); ++entry) {
      if (list.keys[entry] <= 0) continue;  // a heading
      const std::string label = captionFromEntry(list.texts[entry], SortOrder::ByNumber);
      const auto position = catalogue->songPosition(hymnal, list.keys[entry]);
      const SongReadResult read = position ? readSongRecord(KORVALIN_BUNDLED_DATA_FILE, *position) : SongReadResult{};
      if (read.status != SongReadStatus::Ok) {
        ADD_FAILURE() << label << " could not be read";
        continue;
      }
      SongModel song;
      song.open(read.record, label);
      ++songs;
      for (std::size_t s = 1; s < sounds.size(); ++s) {
        for (int transposition = kTransposeMin; transposition <= kTransposeMax; ++transposition) {
          BuildSettings settings;
          settings.speed = song.defaultSpeedSlider();
          settings.breathPause = song.defaultBreathSlider();
          settings.transposition = transposition;
          settings.melodyProgram = sounds[s].MelodieInstr;
          settings.accompanimentProgram = sounds[s].AkkordInstr;
          settings.accompanimentVolume = sounds[s].AkkordVol;
          for (const MidiArt art : {MidiArt::Polyphon, MidiArt::Monophon}) {
            ++builds;
            const auto image = zMidiDatenErmitteln(song, settings, "Korvalin", art);
            if (image && image->size() > 14 && image->compare(0, 4, "MThd") == 0) continue;
            if (++failures <= 20)
              ADD_FAILURE() << label << " sound " << s << " transposition " << transposition
                            << (art == MidiArt::Polyphon ? " Polyphon" : " Monophon") << ": no MIDI image";
          }
        }
      }
    }
  }
  const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::cout << "[ soak     ] core: " << songs << " songs, " << builds << " builds, " << failures << " failed, "
            << seconds << " s\n";
  EXPECT_EQ(failures, 0);
}

}  // namespace
}  // namespace korvalin::test
