#include "songdata/catalogue.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "data_file_fixture.h"
#include "songdata/data_file_writer.h"
#include "temp_dir.h"

namespace korvalin {
namespace {

using test::Block;
using test::DirectoryLayout;

ByteString sampleImage(const DataFileContent& content = test::sampleContent()) {
  auto image = buildDataFile(content);
  if (!image) throw std::runtime_error("fixture could not be built");
  return *image;
}

TEST(CatalogueRead, Exactly20000Bytes) {
  const DataFileContent content = test::sampleContent();
  const ByteString image = sampleImage(content);
  ASSERT_EQ(image.size(), 20000u);

  const auto catalogue = parseCatalogue(image);
  ASSERT_TRUE(catalogue.has_value());
  EXPECT_EQ(catalogue->dateiLaenge, 20000);
  EXPECT_EQ(catalogue->hilfeText, content.hilfeText);
  EXPECT_EQ(catalogue->infoText, content.infoText);
  EXPECT_EQ(catalogue->egNr, content.egNr);
  EXPECT_EQ(catalogue->egAz, content.egAz);
  EXPECT_EQ(catalogue->kgNr, content.kgNr);  // maximum 0: exactly one entry
  EXPECT_EQ(catalogue->kgAz, content.kgAz);
  EXPECT_EQ(catalogue->egPositionen.size(), 2u);
  EXPECT_EQ(catalogue->kgPositionen.size(), 1u);
}

TEST(CatalogueRead, Cp1252Texts) {
  const ByteString image = sampleImage();
  EXPECT_NE(image.find("EG 001  Macht hoch die T\xFCr"), ByteString::npos);
  EXPECT_NE(image.find("KG 218  Gro\xDF" "er Gott"), ByteString::npos);
  EXPECT_EQ(image.find("T\xC3\xBCr"), ByteString::npos);

  const auto catalogue = parseCatalogue(image);
  ASSERT_TRUE(catalogue.has_value());
  EXPECT_EQ(catalogue->kgNr.texts.at(0), "KG 218  Großer Gott, wir loben dich");
  EXPECT_EQ(catalogue->egNr.texts.at(2), "EG 999  Überschrift *");
}

TEST(CatalogueRead, EmptyTextsNoShift) {
  DataFileContent content = test::sampleContent();
  content.hilfeText.clear();
  content.infoText.clear();
  const auto catalogue = parseCatalogue(sampleImage(content));
  ASSERT_TRUE(catalogue.has_value());
  EXPECT_EQ(catalogue->hilfeText, "");
  EXPECT_EQ(catalogue->infoText, "");
  EXPECT_EQ(catalogue->egNr, content.egNr);
  EXPECT_EQ(catalogue->kgAz, content.kgAz);
}

TEST(CatalogueRead, MissingRefused) {
  test::TempDir dir;
  EXPECT_FALSE(readCatalogue(dir.file("Korvalin.dat")).has_value());

  const ByteString image = sampleImage();
  test::writeBytes(dir.file("Korvalin.dat"), image);
  const auto fromFile = readCatalogue(dir.file("Korvalin.dat"));
  ASSERT_TRUE(fromFile.has_value());
  EXPECT_EQ(fromFile->egNr, parseCatalogue(image)->egNr);
}

struct Fault {
  const char* name;
  std::function<void(ByteString&, const DirectoryLayout&)> apply;
};

TEST(CatalogueRead, DamagedRefused) {
  using namespace test;
  const Fault faults[] = {
      {"19,999 bytes whose length field says so",
       [](ByteString& f, const DirectoryLayout&) { f.resize(19999); putLe32(f, 0, 19999); }},
      {"stored length one more than the real one", [](ByteString& f, const DirectoryLayout&) { putLe32(f, 0, 20001); }},
      {"stored length one less than the real one", [](ByteString& f, const DirectoryLayout&) { putLe32(f, 0, 19999); }},
      {"stored length 0", [](ByteString& f, const DirectoryLayout&) { putLe32(f, 0, 0); }},
      {"two dimensions in EgNrTexte",
       [](ByteString& f, const DirectoryLayout& l) { putLe16(f, dimensionsAt(l, Block::EgNrTexte), 2); }},
      {"no dimension in KgPositionen",
       [](ByteString& f, const DirectoryLayout& l) { putLe16(f, dimensionsAt(l, Block::KgPositionen), 0); }},
      {"lowest index 1 in EgAzSchluessel",
       [](ByteString& f, const DirectoryLayout& l) { putLe32(f, lowestIndexAt(l, Block::EgAzSchluessel), 1); }},
      {"lowest index -1 in KgNrTexte",
       [](ByteString& f, const DirectoryLayout& l) { putLe32(f, lowestIndexAt(l, Block::KgNrTexte), -1); }},
      {"lowest index 1 in EgPositionen",
       [](ByteString& f, const DirectoryLayout& l) { putLe32(f, lowestIndexAt(l, Block::EgPositionen), 1); }},
      {"EgNrMax one below the list's last index",
       [](ByteString& f, const DirectoryLayout&) { putLe32(f, kEgNrMaxOffset, 1); }},
      {"KgAzMax one above the list's last index",
       [](ByteString& f, const DirectoryLayout&) { putLe32(f, kKgAzMaxOffset, 1); }},
      {"negative count in KgPositionen",
       [](ByteString& f, const DirectoryLayout& l) { putLe32(f, countAt(l, Block::KgPositionen), -1); }},
      {"negative count in EgNrTexte that matches its maximum",
       [](ByteString& f, const DirectoryLayout& l) {
         putLe32(f, countAt(l, Block::EgNrTexte), -1);
         putLe32(f, kEgNrMaxOffset, -2);
       }},
      {"EgPositionen count far past the end",
       [](ByteString& f, const DirectoryLayout& l) { putLe32(f, countAt(l, Block::EgPositionen), 0x7FFFFFFF); }},
      {"KgPositionen one element past the end",
       [](ByteString& f, const DirectoryLayout& l) {
         const std::size_t first = countAt(l, Block::KgPositionen) + 8;
         putLe32(f, countAt(l, Block::KgPositionen), static_cast<std::int64_t>((f.size() - first) / 4 + 1));
       }},
      {"EgNrTexte with 100,000 entries and a matching maximum, past the end",
       [](ByteString& f, const DirectoryLayout& l) {
         putLe32(f, countAt(l, Block::EgNrTexte), 100000);
         putLe32(f, kEgNrMaxOffset, 99999);
       }},
      {"HilfeText running past the end", [](ByteString& f, const DirectoryLayout& l) { putLe16(f, l.hilfeText, 0xFFFF); }},
  };

  const ByteString image = sampleImage();
  ASSERT_TRUE(parseCatalogue(image).has_value());
  const DirectoryLayout layout = test::directoryLayout(image);
  for (std::size_t b = 0; b < layout.blocks.size(); ++b) {  // the patches below hit the right fields
    ASSERT_EQ(test::getLe16(image, layout.blocks[b]), 1u) << "block " << b;
    ASSERT_EQ(test::getLe32(image, layout.blocks[b] + 6), 0) << "block " << b;
  }
  for (const Fault& fault : faults) {
    SCOPED_TRACE(fault.name);
    ByteString damaged = image;
    fault.apply(damaged, layout);
    EXPECT_FALSE(parseCatalogue(damaged).has_value());
  }
}

TEST(CatalogueRead, ReservedUnchecked) {
  ByteString image = sampleImage();
  const DirectoryLayout layout = test::directoryLayout(image);
  for (std::size_t offset : {4, 8, 12, 24}) test::putLe32(image, offset, -1);
  test::putLe32(image, test::countAt(layout, Block::EgNrSchluessel) + 8, 77);  // first key of EgNrSchluessel
  const auto catalogue = parseCatalogue(image);
  ASSERT_TRUE(catalogue.has_value());
  EXPECT_EQ(catalogue->egNr.keys, (std::vector<std::int32_t>{77, 2, 0}));
}

// Every single-byte change of header and directory must be handled without
// reading outside the buffer (the test build checks this with AddressSanitizer).
TEST(CatalogueRead, CorruptByteSafe) {
  const ByteString image = sampleImage();
  const DirectoryLayout layout = test::directoryLayout(image);
  for (std::size_t offset = 0; offset < layout.end; ++offset) {
    for (int value : {0x00, 0x01, 0x7F, 0x80, 0xFF}) {
      ByteString damaged = image;
      damaged[offset] = static_cast<char>(value);
      const auto catalogue = parseCatalogue(damaged);
      if (!catalogue) continue;
      for (const SongList* list : {&catalogue->egNr, &catalogue->egAz, &catalogue->kgNr, &catalogue->kgAz})
        EXPECT_EQ(list->texts.size(), list->keys.size()) << "offset " << offset;
    }
  }
}

TEST(CatalogueRead, CutShortRefused) {
  DataFileContent content = test::sampleContent();
  content.hilfeText.assign(30000, 'h');  // the directory then lies beyond the minimum length
  const ByteString image = sampleImage(content);
  const DirectoryLayout layout = test::directoryLayout(image);
  ASSERT_GT(layout.infoText, 20000u);

  for (std::size_t cut = layout.infoText - 8; cut < layout.end; ++cut) {
    ByteString shortened = image.substr(0, cut);
    test::putLe32(shortened, 0, static_cast<std::int64_t>(cut));
    EXPECT_FALSE(parseCatalogue(shortened).has_value()) << "cut at " << cut;
  }
}

}  // namespace
}  // namespace korvalin
