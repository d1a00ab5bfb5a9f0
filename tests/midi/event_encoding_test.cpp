#include "midi/event_encoding.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "hex_bytes.h"

namespace korvalin {
namespace {

using test::hexBytes;
using test::toHex;

// Encoders append: every case starts from a one-byte "x" that must stay in front.
ByteString afterX(const char* hex) {
  ByteString bytes = "x";
  bytes += hexBytes(hex);
  return bytes;
}

WorkEvent marked(int atempause) {
  WorkEvent e;
  e.Atempause = atempause;
  return e;
}

TEST(DeltaTime, VariableLength) {
  struct Case {
    std::int64_t ticks;
    const char* hex;
  };
  const Case cases[] = {
      {0, "00"},           {60, "3C"},          {120, "78"},          {127, "7F"},
      {128, "81 00"},      {240, "81 70"},      {480, "83 60"},       {960, "87 40"},
      {1920, "8F 00"},     {3840, "9E 00"},     {4140, "A0 2C"},      {16380, "FF 7C"},
      {16383, "FF 7F"},    {16384, "81 80 00"}, {16440, "81 80 38"},  {2097151, "FF FF 7F"},
      {2097152, "81 80 80 00"}, {0x0FFFFFFF, "FF FF FF 7F"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ticks);
    ByteString out = "x";
    EXPECT_TRUE(appendDeltaTime(out, c.ticks));
    EXPECT_EQ(toHex(out), toHex(afterX(c.hex)));
  }
}

TEST(DeltaTime, RefusesBadValues) {
  for (std::int64_t ticks : {std::int64_t{-1}, std::int64_t{0x10000000}, std::numeric_limits<std::int64_t>::min()}) {
    SCOPED_TRACE(ticks);
    ByteString out = "ab";
    EXPECT_FALSE(appendDeltaTime(out, ticks));
    EXPECT_EQ(out, "ab");
  }
}

TEST(NoteString, DurationPauseChannel) {
  struct Case {
    const char* what;
    int note, wert, atempause, kanal, slider;
    const char* hex;
  };
  const Case cases[] = {
      {"quarter note", 67, 4, 0, 0, 0, "90 43 64 81 70 80 43 64 00"},
      {"marked, slider 5: 30 ticks given up", 67, 4, 1, 0, 5, "90 43 64 81 52 80 43 64 1E"},
      {"marked, not longer than the pause", 67, 1, 1, 0, 10, "90 43 64 3C 80 43 64 00"},
      {"marked, just longer than the pause", 67, 2, 1, 0, 10, "90 43 64 3C 80 43 64 3C"},
      {"marked, slider 0", 67, 4, 1, 0, 0, "90 43 64 81 70 80 43 64 00"},
      {"unmarked, slider 10", 67, 4, 0, 0, 10, "90 43 64 81 70 80 43 64 00"},
      {"mark value 2 is no breath mark", 67, 4, 2, 0, 5, "90 43 64 81 70 80 43 64 00"},
      {"zero length", 67, 0, 0, 0, 0, "90 43 64 00 80 43 64 00"},
      {"Wert 69", 60, 69, 0, 0, 0, "90 3C 64 A0 2C 80 3C 64 00"},
      {"Wert 273, longest two-byte time", 60, 273, 0, 0, 0, "90 3C 64 FF 7C 80 3C 64 00"},
      {"Wert 274, three-byte time", 60, 274, 0, 0, 0, "90 3C 64 81 80 38 80 3C 64 00"},
      {"Wert 274 shortened back to two bytes", 60, 274, 1, 0, 10, "90 3C 64 FF 7C 80 3C 64 3C"},
      {"channel 9, note 127", 127, 4, 0, 9, 0, "99 7F 64 81 70 89 7F 64 00"},
      {"note 0", 0, 1, 0, 0, 0, "90 00 64 3C 80 00 64 00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ByteString out = "x";
    EXPECT_TRUE(zzMidiNoteEintragen(out, marked(c.atempause), c.note, c.wert, static_cast<std::uint8_t>(c.kanal),
                                    c.slider));
    EXPECT_EQ(toHex(out), toHex(afterX(c.hex)));
  }
}

TEST(NoteString, NegativeDurationFails) {
  ByteString out;
  EXPECT_FALSE(zzMidiNoteEintragen(out, marked(0), 60, -1, 0, 0));
}

TEST(RestTime, WertTimesSixtyTicks) {
  struct Case {
    std::int32_t wert;
    const char* hex;
  };
  const Case cases[] = {{0, "00"}, {1, "3C"}, {2, "78"}, {4, "81 70"}, {69, "A0 2C"}, {273, "FF 7C"}, {274, "81 80 38"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wert);
    ByteString out = "x";
    EXPECT_TRUE(zzMidiPauseEintragen(out, c.wert));
    EXPECT_EQ(toHex(out), toHex(afterX(c.hex)));
  }
  ByteString out;
  EXPECT_FALSE(zzMidiPauseEintragen(out, -2));
}

TEST(ChordTime, ShortensMarked) {
  struct Case {
    const char* what;
    std::int32_t wert;
    int atempause, slider;
    const char* hex;
    int atempauseAfter;
  };
  const Case cases[] = {
      {"too short for the pause: mark cleared", 1, 1, 10, "3C", 0},
      {"slider 5 takes 30 ticks", 4, 1, 5, "81 52", 1},
      {"unmarked", 4, 0, 5, "81 70", 0},
      {"slider 0 keeps the chord whole and the mark", 4, 1, 0, "81 70", 1},
      {"zero length is not longer than a zero pause", 0, 1, 0, "00", 0},
      {"60 ticks less 54 leaves 6", 1, 1, 9, "06", 1},
      {"120 ticks less 60", 2, 1, 10, "3C", 1},
      {"mark value 2 is left alone", 4, 2, 5, "81 70", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WorkEvent chord = marked(c.atempause);
    ByteString out = "x";
    EXPECT_TRUE(zzMidiAkkordwert(out, chord, c.wert, c.slider));
    EXPECT_EQ(toHex(out), toHex(afterX(c.hex)));
    EXPECT_EQ(chord.Atempause, c.atempauseAfter);
  }
}

TEST(BreathPauseTime, SixTicksPerStep) {
  struct Case {
    int slider;
    const char* hex;
  };
  const Case cases[] = {{0, "00"}, {1, "06"}, {5, "1E"}, {10, "3C"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slider);
    ByteString out = "x";
    EXPECT_TRUE(zzMidiAtempausenwert(out, c.slider));
    EXPECT_EQ(toHex(out), toHex(afterX(c.hex)));
  }
}

TEST(Tempo, MicrosecondsPerQuarter) {
  struct Case {
    std::int32_t tempo;
    const char* hex;
  };
  const Case cases[] = {
      {-5, "5B 8D 80"},  {0, "5B 8D 80"},   {9, "5B 8D 80"},   {10, "5B 8D 80"},   {50, "12 4F 80"},
      {60, "0F 42 40"},  {70, "0D 14 36"},  {100, "09 27 C0"}, {120, "07 A1 20"},  {170, "05 62 AD"},
      {720, "01 45 85"}, {1000, "01 45 85"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tempo);
    const auto bytes = zzMidiTempoBerechnen(c.tempo);
    EXPECT_EQ(toHex(ByteString(bytes.begin(), bytes.end())), c.hex);
  }
}

TEST(TrackLength, SplitsIntoHighAndLowByte) {
  struct Case {
    std::int64_t anzahl;
    int n1, n2;
  };
  const Case cases[] = {{0, 0, 0}, {255, 0, 255}, {256, 1, 0}, {300, 1, 44}, {65535, 255, 255}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.anzahl);
    std::uint8_t n1 = 7, n2 = 7;
    EXPECT_TRUE(zzMidiAnzahlBerechnen(n1, n2, c.anzahl));
    EXPECT_EQ(n1, c.n1);
    EXPECT_EQ(n2, c.n2);
  }
}

TEST(TrackLength, RefusesOverTwoBytes) {
  for (std::int64_t anzahl : {std::int64_t{65536}, std::int64_t{-1}, std::int64_t{1} << 40}) {
    SCOPED_TRACE(anzahl);
    std::uint8_t n1 = 0, n2 = 0;
    EXPECT_FALSE(zzMidiAnzahlBerechnen(n1, n2, anzahl));
  }
}

}  // namespace
}  // namespace korvalin
