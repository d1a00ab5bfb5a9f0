#include <gtest/gtest.h>

#include <set>
#include <string>

#include "midi/midi_builder.h"
#include "songdata/caption.h"
#include "songdata/catalogue.h"
#include "songdata/song_model.h"
#include "songdata/song_record.h"

namespace korvalin {
namespace {

const Catalogue& bundled() {
  static const auto catalogue = readCatalogue(KORVALIN_BUNDLED_DATA_FILE);
  if (!catalogue) throw std::runtime_error("the bundled data file cannot be read");
  return *catalogue;
}

// Every song of a hymnal opens and builds in both modes under every transposition.
void checkHymnal(Hymnal hymnal) {
  const Catalogue& c = bundled();
  const SongList& byNumber = c.list(hymnal, SortOrder::ByNumber);
  std::set<std::int32_t> keys;
  for (std::size_t i = 0; i < byNumber.size(); ++i) {
    const std::int32_t key = byNumber.keys[i];
    if (key == 0) continue;
    SCOPED_TRACE(byNumber.texts[i]);
    EXPECT_TRUE(keys.insert(key).second) << "key used twice";
    const auto position = c.songPosition(hymnal, key);
    ASSERT_TRUE(position.has_value());
    const SongReadResult read = readSongRecord(KORVALIN_BUNDLED_DATA_FILE, *position);
    ASSERT_EQ(read.status, SongReadStatus::Ok);

    SongModel song;
    song.open(read.record, captionFromEntry(byNumber.texts[i], SortOrder::ByNumber));
    EXPECT_GE(song.LiedKopf.Speed, kSpeedMin);
    EXPECT_LE(song.LiedKopf.Speed, kSpeedMax);
    EXPECT_TRUE(song.hasAccompaniment());
    EXPECT_GT(songNumberFromCaption(song.LiedBezeichnung), 0);

    BuildSettings settings;
    settings.speed = song.defaultSpeedSlider();
    settings.breathPause = song.defaultBreathSlider();
    for (int t = kTransposeMin; t <= kTransposeMax; ++t) {
      settings.transposition = t;
      EXPECT_TRUE(zMidiDatenErmitteln(song, settings, "EG Nr. 1", MidiArt::Polyphon).has_value()) << "transposition " << t;
      EXPECT_TRUE(zMidiDatenErmitteln(song, settings, "EG Nr. 1", MidiArt::Monophon).has_value()) << "transposition " << t;
    }
  }
  EXPECT_FALSE(keys.empty());
}

TEST(BundledData, EverySongOfEg) { checkHymnal(Hymnal::Eg); }
TEST(BundledData, EverySongOfKg) { checkHymnal(Hymnal::Kg); }

// Both lists of a hymnal hold the same songs, and the same song has the same key.
TEST(BundledData, TwinListsSameKeys) {
  for (Hymnal hymnal : {Hymnal::Eg, Hymnal::Kg}) {
    const SongList& byNumber = bundled().list(hymnal, SortOrder::ByNumber);
    const SongList& byTitle = bundled().list(hymnal, SortOrder::Alphabetical);
    std::multiset<std::string> captionsByNumber, captionsByTitle;
    for (std::size_t i = 0; i < byNumber.size(); ++i)
      if (byNumber.keys[i] > 0)
        captionsByNumber.insert(std::to_string(byNumber.keys[i]) + " " + captionFromEntry(byNumber.texts[i], SortOrder::ByNumber));
    for (std::size_t i = 0; i < byTitle.size(); ++i)
      if (byTitle.keys[i] > 0)
        captionsByTitle.insert(std::to_string(byTitle.keys[i]) + " " + captionFromEntry(byTitle.texts[i], SortOrder::Alphabetical));
    EXPECT_EQ(captionsByNumber, captionsByTitle);
  }
}

}  // namespace
}  // namespace korvalin
