#include <gtest/gtest.h>

#include <string>

#include "settings/program_data.h"
#include "settings_file_bytes.h"
#include "sounds/sound.h"

namespace korvalin {
namespace {

using namespace test;

ProgramData firstStart() {
  ProgramData data;
  data.hymnal = Hymnal::Eg;
  data.SoundNr = 1;
  data.Sounds = defaultSounds();
  return data;
}

// Closing the program right after its first start, EG current, no song selected.
TEST(SettingsFileLayout, FirstStartBytes) {
  const ByteString expected = le32(713) + kSignature + le32(0) + std::string(200, ' ') + std::string(200, ' ') +
                              std::string(28, '\0') + le32(1) + le32(7) + std::string(8, '\0') +
                              soundRecord(19, 19, 100, "Kirchenorgel#Kirchenorgel#100") +
                              soundRecord(16, 102, 127, "Hammond-Orgel#Fx 7 (Echos)#127") +
                              soundRecord(22, 19, 100, "Mundharmonika#Kirchenorgel#100") +
                              soundRecord(56, 19, 100, "Trompete#Kirchenorgel#100") +
                              soundRecord(42, 48, 127, "Chello#Streicherensemble 1#127") +
                              soundRecord(73, 52, 100, "Querfl\xF6te#Chor a singend#100") +
                              soundRecord(57, 57, 112, "Posaune#Posaune#112");
  ASSERT_EQ(expected.size(), 713u);

  const ByteString image = serializeProgramData(firstStart());
  ASSERT_EQ(image.size(), 713u);
  struct Field {
    const char* name;
    std::size_t offset;
    ByteString bytes;
  };
  const Field fields[] = {
      {"length", kLengthAt, le32(713)},
      {"signature", kSignatureAt, kSignature},
      {"hymnal", kHymnalAt, le32(0)},
      {"EG song", kEgSongAt, std::string(200, ' ')},
      {"KG song", kKgSongAt, std::string(200, ' ')},
      {"reserved", kReservedAt, std::string(28, '\0')},
      {"SoundNr", kSoundNrAt, le32(1)},
      {"N", kHighestSoundAt, le32(7)},
      {"empty entry 0", kSoundsAt, std::string(8, '\0')},
      {"standard sound", kSoundsAt + 8, soundRecord(19, 19, 100, "Kirchenorgel#Kirchenorgel#100")},
  };
  for (const Field& f : fields) EXPECT_EQ(image.substr(f.offset, f.bytes.size()), f.bytes) << f.name;
  EXPECT_EQ(image, expected);
}

TEST(SettingsFileLayout, UmlautOneByte) {
  ProgramData data = firstStart();
  data.Sounds = {Sound{}, Sound{73, 52, 100, "Querflöte#Chor a singend#100"}};
  const ByteString image = serializeProgramData(data);
  EXPECT_EQ(image.substr(kSoundsAt + 8), soundRecord(73, 52, 100, "Querfl\xF6te#Chor a singend#100"));
  EXPECT_EQ(image.substr(kSoundsAt + 8 + 6, 2), le16(28));
}

TEST(SettingsFileLayout, SongField200Bytes) {
  struct Case {
    const char* name;
    std::string song;
    ByteString field;
  };
  std::string twoHundredUmlauts, tooLong(250, 'x');
  for (int i = 0; i < 200; ++i) twoHundredUmlauts += "ü";
  const Case cases[] = {
      {"umlauts", "Großer Gott, wir loben dich", "Gro\xDF" "er Gott, wir loben dich" + std::string(173, ' ')},
      {"cut", tooLong, std::string(200, 'x')},
      {"200 umlauts", twoHundredUmlauts, std::string(200, '\xFC')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramData data = firstStart();
    data.hymnal = Hymnal::Kg;
    data.egSong = c.song;
    data.kgSong = "Titel";
    const ByteString image = serializeProgramData(data);
    ASSERT_EQ(image.size(), 713u);
    EXPECT_EQ(image.substr(kHymnalAt, 4), le32(1));
    EXPECT_EQ(image.substr(kEgSongAt, 200), c.field);
    EXPECT_EQ(image.substr(kKgSongAt, 200), "Titel" + std::string(195, ' '));
  }
}

}  // namespace
}  // namespace korvalin
