#include "demo_data_file.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "demo_songs.h"
#include "demo_texts.h"
#include "melody_notation.h"
#include "songdata/utf8_text.h"

namespace korvalin::demo {
namespace {

// Alphabetical entries: the title padded to this many characters, then the label.
constexpr std::size_t kTitleColumnWidth = 48;

// "EG 316": the hymnal's two letters and the number right-aligned in four characters.
std::string label(std::string_view prefix, int number) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%.2s %3d", prefix.data(), number);
  return buffer;
}

std::string byNumberText(const std::string& label, std::string_view title) {
  return label + "  " + std::string(title);
}

std::string alphabeticalText(const std::string& label, std::string_view title) {
  std::string text(title);
  std::size_t length = utf8Length(title);
  text.append(length + 2 > kTitleColumnWidth ? 2 : kTitleColumnWidth - length, ' ');
  return text + label;
}

// Events 0 and N are empty; the song's own events lie between them.
std::vector<NotenEintrag> framed(std::vector<NotenEintrag> events) {
  events.insert(events.begin(), NotenEintrag{});
  events.push_back(NotenEintrag{});
  return events;
}

SongRecord songRecord(const DemoSong& song) {
  std::vector<NotenEintrag> melody;
  std::vector<NotenEintrag> chords;
  try {
    melody = parseMelody(song.melody);
    chords = parseChords(song.chords);
  } catch (const std::invalid_argument& e) {
    throw std::invalid_argument(std::string(song.title) + ": " + e.what());
  }
  if (melody.empty() || chords.empty() || melody.front().NotenID <= 2 || chords.front().NotenID < 0)
    throw std::invalid_argument(std::string(song.title) + ": a voice is empty or begins with a rest");
  if (totalSixteenths(melody) != totalSixteenths(chords)) {
    throw std::invalid_argument(std::string(song.title) + ": melody lasts " +
                                std::to_string(totalSixteenths(melody)) + " sixteenths, accompaniment " +
                                std::to_string(totalSixteenths(chords)));
  }
  SongRecord record;
  record.head.Speed = song.speed;
  record.head.Atempause = song.breath;
  record.melodie = framed(std::move(melody));
  record.begleitung = framed(std::move(chords));
  return record;
}

struct ListEntry {
  std::string_view title;
  std::string label;
  std::int32_t key;
};

void addAlphabetical(SongList& list, std::vector<ListEntry> entries) {
  std::sort(entries.begin(), entries.end(), [](const ListEntry& a, const ListEntry& b) { return a.title < b.title; });
  for (const ListEntry& entry : entries) {
    list.texts.push_back(alphabeticalText(entry.label, entry.title));
    list.keys.push_back(entry.key);
  }
}

}  // namespace

DataFileContent demoDataFileContent() {
  DataFileContent content;
  content.hilfeText = demoHelpText();
  content.infoText = demoInfoText();

  std::vector<const DemoSong*> kgSongs;
  std::vector<ListEntry> egEntries;
  for (const DemoSong& song : demoSongs()) {
    if (!song.egHeading.empty()) {
      content.egNr.texts.emplace_back(song.egHeading);
      content.egNr.keys.push_back(0);
    }
    content.egSongs.push_back(songRecord(song));
    auto key = static_cast<std::int32_t>(content.egSongs.size());
    std::string egLabel = label("EG", song.egNumber);
    content.egNr.texts.push_back(byNumberText(egLabel, song.title));
    content.egNr.keys.push_back(key);
    egEntries.push_back({song.title, egLabel, key});
    if (song.glNumber > 0) kgSongs.push_back(&song);
  }
  addAlphabetical(content.egAz, egEntries);

  std::sort(kgSongs.begin(), kgSongs.end(),
            [](const DemoSong* a, const DemoSong* b) { return a->glNumber < b->glNumber; });
  std::vector<ListEntry> kgEntries;
  for (const DemoSong* song : kgSongs) {
    content.kgSongs.push_back(songRecord(*song));
    auto key = static_cast<std::int32_t>(content.kgSongs.size());
    std::string kgLabel = label("GL", song->glNumber);
    content.kgNr.texts.push_back(byNumberText(kgLabel, song->title));
    content.kgNr.keys.push_back(key);
    kgEntries.push_back({song->title, kgLabel, key});
  }
  addAlphabetical(content.kgAz, kgEntries);
  return content;
}

}  // namespace korvalin::demo
