#include "songdata/cp1252.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

namespace korvalin {
namespace {

// Code points of the bytes 80 to 9F; the five unassigned codes keep their C1 value.
constexpr std::array<char32_t, 32> kHighControlRange = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

char32_t codePointOf(int byte) {
  if (byte >= 0x80 && byte <= 0x9F) return kHighControlRange[static_cast<std::size_t>(byte - 0x80)];
  return static_cast<char32_t>(byte);  // ASCII and Latin-1 agree with Windows-1252 elsewhere
}

std::string utf8Of(char32_t cp) {
  std::string out;
  auto add = [&out](std::uint32_t v) { out.push_back(static_cast<char>(v)); };
  if (cp < 0x80) {
    add(cp);
  } else if (cp < 0x800) {
    add(0xC0 | (cp >> 6));
    add(0x80 | (cp & 0x3F));
  } else {
    add(0xE0 | (cp >> 12));
    add(0x80 | ((cp >> 6) & 0x3F));
    add(0x80 | (cp & 0x3F));
  }
  return out;
}

std::string byteText(int byte) { return std::string(1, static_cast<char>(byte)); }

TEST(Cp1252, EveryByteRoundTrips) {
  for (int byte = 0; byte < 256; ++byte) {
    SCOPED_TRACE(testing::Message() << "byte 0x" << std::hex << byte);
    const std::string expected = utf8Of(codePointOf(byte));
    EXPECT_EQ(cp1252ToUtf8(byteText(byte)), expected);
    EXPECT_EQ(utf8ToCp1252(expected), byteText(byte));
  }
}

TEST(Cp1252, WholeTextOfAllBytesRoundTrips) {
  std::string all;
  for (int byte = 0; byte < 256; ++byte) all += byteText(byte);
  EXPECT_EQ(utf8ToCp1252(cp1252ToUtf8(all)), all);
}

TEST(Cp1252, GermanTexts) {
  struct Case {
    std::string bytes;
    std::string utf8;
  };
  const Case cases[] = {
      {"\x80", "€"},
      {"\x84", "„"},
      {"\x93", "“"},
      {"\xE4", "ä"},
      {"\xDF", "ß"},
      {"Gro\xDF" "er Gott, wir loben dich", "Großer Gott, wir loben dich"},
      {"\x84Z\xFC" "rich\x93 \xC4\xD6\xDC\xE4\xF6\xFC", "„Zürich“ ÄÖÜäöü"},
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.utf8);
    EXPECT_EQ(cp1252ToUtf8(c.bytes), c.utf8);
    EXPECT_EQ(utf8ToCp1252(c.utf8), c.bytes);
  }
}

TEST(Cp1252, BadTextBecomesMark) {
  struct Case {
    std::string utf8;
    std::string bytes;
  };
  const Case cases[] = {
      {"A\xC4\x80" "B", "A?B"},            // U+0100 is not in the code page
      {"\xE2\x82\xAC\xE2\x88\x9E", "\x80?"},  // euro sign, then the infinity sign
      {"x\xF0\x9F\x8E\xB5y", "x?y"},        // a four-byte character
      {"x\x80y", "x?y"},                    // a stray continuation byte
      {"\xC3(", "?("},                      // a lead byte without its continuation
      {"x\xC3", "x?"},                      // cut off at the end
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    EXPECT_EQ(utf8ToCp1252(c.utf8), c.bytes);
  }
}

}  // namespace
}  // namespace korvalin
