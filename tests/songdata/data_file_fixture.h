#pragma once

// Small Korvalin.dat images for the reader tests, and byte-level helpers to
// patch them. The helpers know the file layout on their own, so a fault in the
// reader is not hidden by the same fault in the fixture.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "songdata/byte_string.h"
#include "songdata/data_file_writer.h"
#include "songdata/song_record.h"

namespace korvalin::test {

inline void appendLe16(ByteString& out, std::int32_t value) {
  const auto v = static_cast<std::uint32_t>(value);
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>((v >> 8) & 0xFF));
}

inline void appendLe32(ByteString& out, std::int64_t value) {
  const auto v = static_cast<std::uint32_t>(value);
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((v >> shift) & 0xFF));
}

inline void putLe16(ByteString& image, std::size_t offset, std::int32_t value) {
  ByteString bytes;
  appendLe16(bytes, value);
  image.replace(offset, 2, bytes);
}

inline void putLe32(ByteString& image, std::size_t offset, std::int64_t value) {
  ByteString bytes;
  appendLe32(bytes, value);
  image.replace(offset, 4, bytes);
}

inline std::uint32_t getLe16(const ByteString& image, std::size_t offset) {
  return static_cast<std::uint8_t>(image.at(offset)) | static_cast<std::uint8_t>(image.at(offset + 1)) << 8;
}

inline std::int32_t getLe32(const ByteString& image, std::size_t offset) {
  std::uint32_t v = 0;
  for (std::size_t i = 0; i < 4; ++i) v |= std::uint32_t{static_cast<std::uint8_t>(image.at(offset + i))} << (8 * i);
  return static_cast<std::int32_t>(v);
}

// A song whose events all differ, so that a shifted, swapped or short read shows.
inline SongRecord makeSong(int speed, int breath, int melodyEvents, int accompanimentEvents, int seed = 0) {
  SongRecord song;
  song.head = {seed + 1, speed, breath, seed + 2};
  for (int i = 0; i < melodyEvents; ++i) {
    song.melodie.push_back({static_cast<std::int16_t>(60 + (i + seed) % 20), static_cast<std::int16_t>(1 + i % 16),
                            0, static_cast<std::int16_t>(i + seed), static_cast<std::int16_t>(i % 3 == 2)});
  }
  for (int i = 0; i < accompanimentEvents; ++i) {
    song.begleitung.push_back({static_cast<std::int16_t>((i + seed) % 72 - 1), static_cast<std::int16_t>(4 + i % 8),
                               0, static_cast<std::int16_t>(-i - seed), 0});
  }
  return song;
}

// The song record as stored: head, N1, melody, N2, accompaniment.
inline ByteString songRecordBytes(const SongRecord& song) {
  ByteString out;
  for (std::int32_t field : {song.head.Reserve, song.head.Speed, song.head.Atempause, song.head.Zusatz})
    appendLe32(out, field);
  for (const auto* voice : {&song.melodie, &song.begleitung}) {
    appendLe32(out, static_cast<std::int64_t>(voice->size()) - 1);
    for (const NotenEintrag& e : *voice) {
      for (std::int16_t field : {e.NotenID, e.Wert, e.Atempause, e.Reserve, e.Haltebogen}) appendLe16(out, field);
    }
  }
  return out;
}

// A file of `fileSize` bytes (its length stored at offset 0) with `song` at the 1-based `position`.
inline ByteString fileWithSongAt(const SongRecord& song, std::size_t position, std::size_t fileSize = 20000) {
  ByteString image(fileSize, '\0');
  putLe32(image, 0, static_cast<std::int64_t>(fileSize));
  const ByteString record = songRecordBytes(song);
  image.replace(position - 1, record.size(), record);
  image.resize(fileSize, '\0');
  return image;
}

// Two EG songs, one KG song; the KG lists have one entry each (maximum 0);
// umlauts in titles, a " *" mark and an entry that is no song (key 0).
inline DataFileContent sampleContent() {
  DataFileContent c;
  c.hilfeText = "{\\rtf1 Hilfe}";
  c.infoText = "{\\rtf1 Info[x]Mehr}";
  c.egNr = {{"EG 001  Macht hoch die Tür", "EG 036  Fröhlich soll mein Herze springen", "EG 999  Überschrift *"},
            {1, 2, 0}};
  c.egAz = {{"Fröhlich soll mein Herze springen  EG 036", "Macht hoch die Tür  EG 001"}, {2, 1}};
  c.kgNr = {{"KG 218  Großer Gott, wir loben dich"}, {1}};
  c.kgAz = {{"Großer Gott, wir loben dich  KG 218"}, {1}};
  c.egSongs = {makeSong(96, 4, 6, 4, 1), makeSong(120, 0, 3, 1, 2)};
  c.kgSongs = {makeSong(170, 10, 10, 8, 3)};
  return c;
}

// Header field offsets of the four list maxima.
inline constexpr std::size_t kEgNrMaxOffset = 16, kEgAzMaxOffset = 20, kKgNrMaxOffset = 28, kKgAzMaxOffset = 32;

// The ten list blocks of the directory, in file order.
enum Block { EgNrTexte, EgNrSchluessel, EgAzTexte, EgAzSchluessel, KgNrTexte, KgNrSchluessel,
             KgAzTexte, KgAzSchluessel, EgPositionen, KgPositionen };

// Where the variable parts of a well-formed image lie.
struct DirectoryLayout {
  std::size_t hilfeText = 36;  // offset of its 16-bit length
  std::size_t infoText = 0;
  std::array<std::size_t, 10> blocks{};  // offset of each block's dimension count
  std::size_t end = 0;                   // first byte after the directory
};

inline DirectoryLayout directoryLayout(const ByteString& image) {
  DirectoryLayout layout;
  std::size_t pos = layout.hilfeText;
  pos += 2 + getLe16(image, pos);
  layout.infoText = pos;
  pos += 2 + getLe16(image, pos);
  for (std::size_t b = 0; b < layout.blocks.size(); ++b) {
    layout.blocks[b] = pos;
    const std::int32_t count = getLe32(image, pos + 2);
    pos += 10;
    const bool textList = b < 8 && b % 2 == 0;
    for (std::int32_t i = 0; i < count; ++i) pos += textList ? 2 + getLe16(image, pos) : 4;
  }
  layout.end = pos;
  return layout;
}

// Offsets of the fields of a list block.
inline std::size_t dimensionsAt(const DirectoryLayout& l, Block b) { return l.blocks[b]; }
inline std::size_t countAt(const DirectoryLayout& l, Block b) { return l.blocks[b] + 2; }
inline std::size_t lowestIndexAt(const DirectoryLayout& l, Block b) { return l.blocks[b] + 6; }

}  // namespace korvalin::test
