#include "songdata/song_record.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>

#include "data_file_fixture.h"
#include "temp_dir.h"

namespace korvalin {
namespace {

constexpr std::size_t kPosition = 101;  // 1-based: the record starts at byte offset 100

// Offsets of the two counts of a record stored at kPosition.
std::size_t n1Offset() { return kPosition - 1 + 16; }
std::size_t n2Offset(const SongRecord& song) { return n1Offset() + 4 + song.melodie.size() * 10; }

TEST(SongRecordRead, HeadAndVoices) {
  const SongRecord shapes[] = {
      test::makeSong(96, 4, 7, 5),
      test::makeSong(50, 0, 1, 1),        // N1 = N2 = 0
      test::makeSong(170, 10, 201, 201),  // N1 = N2 = 200, the most a voice holds
      test::makeSong(120, 3, 201, 2),
  };
  for (const SongRecord& song : shapes) {
    SCOPED_TRACE(testing::Message() << song.melodie.size() << " melody and " << song.begleitung.size()
                                    << " accompaniment events");
    const SongReadResult result = parseSongRecord(test::fileWithSongAt(song, kPosition), kPosition);
    ASSERT_EQ(result.status, SongReadStatus::Ok);
    EXPECT_EQ(result.record, song);
  }
}

TEST(SongRecordRead, EndingAtFileEnd) {
  const SongRecord song = test::makeSong(96, 4, 3, 2);
  const std::size_t fileSize = kPosition - 1 + test::songRecordBytes(song).size();
  const SongReadResult result = parseSongRecord(test::fileWithSongAt(song, kPosition, fileSize), kPosition);
  ASSERT_EQ(result.status, SongReadStatus::Ok);
  EXPECT_EQ(result.record, song);
}

TEST(SongRecordRead, DamagedReported) {
  const SongRecord song = test::makeSong(96, 4, 3, 2);
  const ByteString good = test::fileWithSongAt(song, kPosition);
  constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
  constexpr auto kMax = std::numeric_limits<std::int32_t>::max();

  struct Case {
    const char* name;
    std::function<void(ByteString&)> damage;
    std::int32_t position = static_cast<std::int32_t>(kPosition);
  };
  const Case cases[] = {
      {"stored length one more", [](ByteString& f) { test::putLe32(f, 0, 20001); }},
      {"stored length 0", [](ByteString& f) { test::putLe32(f, 0, 0); }},
      {"N1 negative", [](ByteString& f) { test::putLe32(f, n1Offset(), -1); }},
      {"N1 of 201", [](ByteString& f) { test::putLe32(f, n1Offset(), 201); }},
      {"N1 the lowest 32-bit value", [](ByteString& f) { test::putLe32(f, n1Offset(), kMin); }},
      {"N2 negative", [&song](ByteString& f) { test::putLe32(f, n2Offset(song), -1); }},
      {"N2 of 201", [&song](ByteString& f) { test::putLe32(f, n2Offset(song), 201); }},
      {"N2 the highest 32-bit value", [&song](ByteString& f) { test::putLe32(f, n2Offset(song), kMax); }},
      {"position 0", [](ByteString&) {}, 0},
      {"negative position", [](ByteString&) {}, -5},
      {"position one past the file", [](ByteString&) {}, 20001},
      {"position at the last byte", [](ByteString&) {}, 20000},
      {"highest position", [](ByteString&) {}, kMax},
      {"record missing its last byte",
       [&song](ByteString& f) {
         f.resize(kPosition - 1 + test::songRecordBytes(song).size() - 1);
         test::putLe32(f, 0, static_cast<std::int64_t>(f.size()));
       }},
      {"file shorter than the length field", [](ByteString& f) { f.resize(3); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ByteString damaged = good;
    c.damage(damaged);
    EXPECT_EQ(parseSongRecord(damaged, c.position).status, SongReadStatus::Damaged);
  }
}

TEST(SongRecordRead, FromFile) {
  test::TempDir dir;
  const SongRecord song = test::makeSong(100, 2, 4, 3);
  EXPECT_EQ(readSongRecord(dir.file("Korvalin.dat"), kPosition).status, SongReadStatus::Missing);

  test::writeBytes(dir.file("Korvalin.dat"), test::fileWithSongAt(song, kPosition));
  const SongReadResult result = readSongRecord(dir.file("Korvalin.dat"), kPosition);
  ASSERT_EQ(result.status, SongReadStatus::Ok);
  EXPECT_EQ(result.record, song);

  // Replaced while the program runs by a file whose length field is wrong.
  ByteString damaged = test::fileWithSongAt(song, kPosition);
  test::putLe32(damaged, 0, 12345);
  test::writeBytes(dir.file("Korvalin.dat"), damaged);
  EXPECT_EQ(readSongRecord(dir.file("Korvalin.dat"), kPosition).status, SongReadStatus::Damaged);
}

}  // namespace
}  // namespace korvalin
