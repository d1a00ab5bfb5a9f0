#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "settings/program_data.h"
#include "settings_file_bytes.h"
#include "sounds/sound.h"
#include "temp_dir.h"

namespace korvalin {
namespace {

using namespace test;

ProgramData sample() {
  ProgramData data;
  data.hymnal = Hymnal::Kg;
  data.egSong = "Macht hoch die Tür";
  data.kgSong = "Großer Gott, wir loben dich";
  data.saveType = 4;
  data.SoundNr = 3;
  data.Sounds = {Sound{}, Sound{19, 19, 100, "Kirchenorgel#Kirchenorgel#100"},
                 Sound{73, 52, 100, "Querflöte#Chor a singend#100"}, Sound{0, 127, 0, ""}};
  return data;
}

TEST(ProgramDataRead, WrittenIsReadBack) {
  const ProgramData data = sample();
  EXPECT_EQ(parseProgramData(serializeProgramData(data)), data);

  ProgramData eg = data;
  eg.hymnal = Hymnal::Eg;
  eg.egSong.clear();
  eg.Sounds = defaultSounds();
  EXPECT_EQ(parseProgramData(serializeProgramData(eg)), eg);

  TempDir dir;
  ASSERT_TRUE(writeProgramData(dir.file("Korvalin.pes"), data));
  EXPECT_EQ(readProgramData(dir.file("Korvalin.pes")), data);
}

TEST(ProgramDataRead, NonZeroHymnalIsKg) {
  for (std::int32_t value : {1, 5, -1}) {
    SCOPED_TRACE(value);
    ByteString image = serializeProgramData(sample());
    putLe32(image, kHymnalAt, value);
    const auto data = parseProgramData(image);
    ASSERT_TRUE(data.has_value());
    EXPECT_EQ(data->hymnal, Hymnal::Kg);
  }
}

// The last file type sits in the first of the seven integers after the song
// fields; what the other six hold is of no concern.
TEST(ProgramDataRead, SaveTypeSlot) {
  ByteString image = serializeProgramData(sample());
  EXPECT_EQ(image.substr(kReservedAt, 28), le32(4) + std::string(24, '\0'));
  for (int i = 1; i < 7; ++i) putLe32(image, kReservedAt + 4 * static_cast<std::size_t>(i), 99);
  const auto data = parseProgramData(image);
  ASSERT_TRUE(data.has_value());
  EXPECT_EQ(data->saveType, 4);
  EXPECT_EQ(data->SoundNr, 3);
}

TEST(ProgramDataRead, SongFieldsTrimmed) {
  ByteString image = serializeProgramData(sample());
  const ByteString egField = "   Gr\xFC\xDF Gott  ";
  image.replace(kEgSongAt, 200, egField + std::string(200 - egField.size(), ' '));
  image.replace(kKgSongAt, 200, std::string(200, ' '));
  const auto data = parseProgramData(image);
  ASSERT_TRUE(data.has_value());
  EXPECT_EQ(data->egSong, "Grüß Gott");
  EXPECT_EQ(data->kgSong, "");
}

TEST(ProgramDataRead, UnusableIgnored) {
  const ByteString good = serializeProgramData(sample());
  const std::size_t lastTextLength = good.size() - 8;  // the last sound has an empty text
  struct Case {
    const char* name;
    std::function<void(ByteString&)> damage;
  };
  const Case cases[] = {
      {"empty file", [](ByteString& f) { f.clear(); }},
      {"length field one more", [](ByteString& f) { putLe32(f, kLengthAt, static_cast<std::int64_t>(f.size()) + 1); }},
      {"length field 0", [](ByteString& f) { putLe32(f, kLengthAt, 0); }},
      {"signature in lower case", [](ByteString& f) { f[kSignatureAt + 1] = 'k'; }},
      {"signature without its end byte", [](ByteString& f) { f[kSignatureAt + 13] = '\x03'; }},
      {"negative N", [](ByteString& f) { putLe32(f, kHighestSoundAt, -1); }},
      {"N of 0", [](ByteString& f) { putLe32(f, kHighestSoundAt, 0); }},
      {"N far too high", [](ByteString& f) { putLe32(f, kHighestSoundAt, 0x7FFFFFFF); }},
      {"N one too high", [](ByteString& f) { putLe32(f, kHighestSoundAt, 4); }},
      {"text running past the end", [=](ByteString& f) { f.replace(lastTextLength + 6, 2, le16(0xFFFF)); }},
      {"cut short in the last record", [](ByteString& f) {
         f.resize(f.size() - 1);
         putLe32(f, kLengthAt, static_cast<std::int64_t>(f.size()));
       }},
      {"cut short in the song fields", [](ByteString& f) {
         f.resize(kKgSongAt);
         putLe32(f, kLengthAt, static_cast<std::int64_t>(f.size()));
       }},
      {"cut short after the signature", [](ByteString& f) {
         f.resize(kHymnalAt);
         putLe32(f, kLengthAt, static_cast<std::int64_t>(f.size()));
       }},
  };
  ASSERT_TRUE(parseProgramData(good).has_value());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ByteString damaged = good;
    c.damage(damaged);
    EXPECT_FALSE(parseProgramData(damaged).has_value());
  }
}

TEST(ProgramDataRead, MissingIgnored) {
  TempDir dir;
  EXPECT_FALSE(readProgramData(dir.file("Korvalin.pes")).has_value());
}

TEST(ProgramDataRead, OneSoundIsEnough) {
  ProgramData data = sample();
  data.Sounds.resize(2);
  data.SoundNr = 0;
  EXPECT_EQ(parseProgramData(serializeProgramData(data)), data);
}

// Values no instrument or volume has are damage: every usable sound stays and
// the current sound stays the same sound; with none left, the default sounds.
TEST(ProgramDataRead, OutOfRangeDropped) {
  const Sound organ{19, 19, 100, "Kirchenorgel#Kirchenorgel#100"};
  const Sound flute{73, 52, 100, "Querflöte#Chor a singend#100"};
  const Sound trumpet{56, 19, 127, "Trompete#Kirchenorgel#127"};
  struct Case {
    const char* name;
    std::vector<Sound> stored;
    std::int32_t storedSoundNr;
    std::vector<Sound> expected;
    std::int32_t expectedSoundNr;
  };
  const Case cases[] = {
      {"volume 300", {Sound{}, organ, Sound{73, 52, 300, "Querflöte#Chor a singend#300"}, trumpet}, 3,
       {Sound{}, organ, trumpet}, 2},
      {"melody program 128", {Sound{}, organ, Sound{128, 19, 100, "#Kirchenorgel#100"}, trumpet}, 1,
       {Sound{}, organ, trumpet}, 1},
      {"accompaniment program -1", {Sound{}, Sound{19, -1, 100, "x"}, flute, trumpet}, 2, {Sound{}, flute, trumpet}, 1},
      {"negative volume, the current sound dropped", {Sound{}, organ, Sound{19, 19, -5, "x"}}, 2, {Sound{}, organ}, 0},
      {"the edges 0 and 127 are values", {Sound{}, Sound{0, 127, 0, "a"}, Sound{127, 0, 127, "b"}}, 2,
       {Sound{}, Sound{0, 127, 0, "a"}, Sound{127, 0, 127, "b"}}, 2},
      {"no usable sound left", {Sound{}, Sound{300, 19, 100, "x"}, Sound{19, 19, 128, "y"}}, 1, defaultSounds(), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramData stored = sample();
    stored.Sounds = c.stored;
    stored.SoundNr = c.storedSoundNr;
    const auto data = parseProgramData(serializeProgramData(stored));
    ASSERT_TRUE(data.has_value());
    EXPECT_EQ(data->Sounds, c.expected);
    EXPECT_EQ(data->SoundNr, c.expectedSoundNr);
    EXPECT_EQ(data->egSong, stored.egSong) << "the rest of the file is still used";
    EXPECT_EQ(data->hymnal, stored.hymnal);
  }
}

}  // namespace
}  // namespace korvalin
