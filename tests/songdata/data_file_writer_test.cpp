#include "songdata/data_file_writer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "data_file_fixture.h"
#include "songdata/catalogue.h"
#include "songdata/file_io.h"
#include "songdata/song_record.h"
#include "temp_dir.h"

namespace korvalin {
namespace {

// Builds, reads back with the program's readers and compares with what went in.
void expectRoundTrip(const DataFileContent& content) {
  const auto image = buildDataFile(content);
  ASSERT_TRUE(image.has_value());
  ASSERT_GE(image->size(), 20000u);
  EXPECT_EQ(test::getLe32(*image, 0), static_cast<std::int32_t>(image->size()));

  const auto catalogue = parseCatalogue(*image);
  ASSERT_TRUE(catalogue.has_value());
  EXPECT_EQ(catalogue->hilfeText, content.hilfeText);
  EXPECT_EQ(catalogue->infoText, content.infoText);
  EXPECT_EQ(catalogue->egNr, content.egNr);
  EXPECT_EQ(catalogue->egAz, content.egAz);
  EXPECT_EQ(catalogue->kgNr, content.kgNr);
  EXPECT_EQ(catalogue->kgAz, content.kgAz);

  for (Hymnal hymnal : {Hymnal::Eg, Hymnal::Kg}) {
    const auto& songs = hymnal == Hymnal::Eg ? content.egSongs : content.kgSongs;
    for (std::size_t key = 1; key <= songs.size(); ++key) {
      SCOPED_TRACE(testing::Message() << hymnalKey(hymnal) << " key " << key);
      const auto position = catalogue->songPosition(hymnal, static_cast<std::int32_t>(key));
      ASSERT_TRUE(position.has_value());
      const SongReadResult read = parseSongRecord(*image, *position);
      ASSERT_EQ(read.status, SongReadStatus::Ok);
      EXPECT_EQ(read.record, songs[key - 1]);
    }
  }
}

TEST(DataFileWriter, SampleRoundTrips) { expectRoundTrip(test::sampleContent()); }

TEST(DataFileWriter, LimitsRoundTrip) {
  DataFileContent content = test::sampleContent();
  content.hilfeText.assign(65535, 'h');                      // the longest text a count can express
  content.egNr.texts[0] = "EG 001  " + std::string(40000, ' ') + "ä";  // fewer bytes in Windows-1252 than in UTF-8
  for (int i = 0; i < 40000; ++i) content.kgNr.texts[0] += "ö";
  content.kgSongs[0] = test::makeSong(50, 0, 201, 201);      // the most events a voice holds
  expectRoundTrip(content);
}

TEST(DataFileWriter, UnfitRefused) {
  struct Case {
    const char* name;
    std::function<void(DataFileContent&)> change;
  };
  const Case cases[] = {
      {"help text of 65,536 bytes", [](DataFileContent& c) { c.hilfeText.assign(65536, 'h'); }},
      {"info text of 65,536 bytes", [](DataFileContent& c) { c.infoText.assign(65536, 'i'); }},
      {"display text of 65,536 characters", [](DataFileContent& c) { c.egAz.texts[1].assign(65536, 'a'); }},
      {"more texts than keys", [](DataFileContent& c) { c.egNr.texts.push_back("EG 002  Zu viel"); }},
      {"more keys than texts", [](DataFileContent& c) { c.kgAz.keys.push_back(1); }},
      {"a key without a song", [](DataFileContent& c) { c.kgNr.keys[0] = 2; }},
      {"melody of 202 events", [](DataFileContent& c) { c.egSongs[1] = test::makeSong(96, 0, 202, 1); }},
      {"accompaniment of 202 events", [](DataFileContent& c) { c.kgSongs[0] = test::makeSong(96, 0, 1, 202); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DataFileContent content = test::sampleContent();
    c.change(content);
    std::string error;
    EXPECT_FALSE(buildDataFile(content, &error).has_value());
    EXPECT_FALSE(error.empty());
  }
}

TEST(DataFileWriter, FileOrNothing) {
  test::TempDir dir;
  const DataFileContent content = test::sampleContent();
  ASSERT_TRUE(writeDataFile(dir.file("Korvalin.dat"), content));
  EXPECT_EQ(test::readBytes(dir.file("Korvalin.dat")), *buildDataFile(content));
  EXPECT_TRUE(readCatalogue(dir.file("Korvalin.dat")).has_value());

  test::writeBytes(dir.file("plain-file"), "x");
  std::string error;
  EXPECT_FALSE(writeDataFile(dir.file("plain-file") / "Korvalin.dat", content, &error));
  EXPECT_EQ(test::readBytes(dir.file("plain-file")), "x");

  DataFileContent unwritable = content;
  unwritable.infoText.assign(70000, 'i');
  EXPECT_FALSE(writeDataFile(dir.file("Korvalin.dat"), unwritable, &error));
  EXPECT_EQ(test::readBytes(dir.file("Korvalin.dat")), *buildDataFile(content));
}

}  // namespace
}  // namespace korvalin
