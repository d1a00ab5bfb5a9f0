// Korvalin.dat as the program reads it: the catalogue, then every listed song
// of both hymnals opened and built in both modes.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>

#include "fuzz_input.h"
#include "midi/midi_builder.h"
#include "midi/preview_file.h"
#include "songdata/caption.h"
#include "songdata/catalogue.h"
#include "songdata/song_model.h"
#include "songdata/song_record.h"

using namespace korvalin;

namespace {

void buildBothImages(const SongModel& song) {
  BuildSettings settings;
  settings.speed = song.defaultSpeedSlider();
  settings.breathPause = song.defaultBreathSlider();
  const std::string copyright = composeCopyright(song.LiedBezeichnung);
  for (MidiArt art : {MidiArt::Polyphon, MidiArt::Monophon}) (void)zMidiDatenErmitteln(song, settings, copyright, art);
}

void openEverySong(const Catalogue& catalogue, std::string_view file, Hymnal hymnal) {
  std::set<std::int32_t> opened;
  for (SortOrder order : {SortOrder::ByNumber, SortOrder::Alphabetical}) {
    const SongList& list = catalogue.list(hymnal, order);
    for (std::size_t i = 0; i < list.size(); ++i) {
      const std::int32_t key = list.keys[i];
      if (key == 0 || !opened.insert(key).second) continue;
      const auto position = catalogue.songPosition(hymnal, key);
      if (!position) continue;
      const SongReadResult read = parseSongRecord(file, *position);
      if (read.status != SongReadStatus::Ok) continue;
      SongModel song;
      song.open(read.record, captionFromEntry(list.texts[i], order));
      buildBothImages(song);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string file = fuzz::withStoredLength(data, size);
  const auto catalogue = parseCatalogue(file);
  if (!catalogue) return 0;
  for (Hymnal hymnal : {Hymnal::Eg, Hymnal::Kg}) openEverySong(*catalogue, file, hymnal);
  return 0;
}
