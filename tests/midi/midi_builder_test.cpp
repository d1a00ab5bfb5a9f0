#include "midi/midi_builder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hex_bytes.h"
#include "midi_image.h"
#include "test_songs.h"

namespace korvalin {
namespace {

using test::ev;
using test::hexBytes;
using test::songWith;
using test::toHex;
using test::workedExampleSettings;
using test::workedExampleSong;

// The worked example, 165 bytes: header, tempo/copyright, melody, accompaniment.
ByteString workedExampleImage() {
  return hexBytes("4D 54 68 64 00 00 00 06 00 01 00 03 00 F0"
                  "4D 54 72 6B 00 00 00 2C"
                  "00 FF 02 1D 45 47 20 4E 72 2E 20 31") +
         ByteString(21, ' ') +
         hexBytes("00 FF 51 03 07 A1 20"
                  "00 FF 2F 00"
                  "4D 54 72 6B 00 00 00 26"
                  "00 FF 21 01 00"
                  "00 C0 00"
                  "00 B0 07 7F"
                  "00 B0 0A 40"
                  "00"
                  "90 43 64 81 70 80 43 64 78"
                  "90 48 64 83 60 80 48 64 00"
                  "FF 2F 00"
                  "4D 54 72 6B 00 00 00 2D"
                  "00 FF 21 01 01"
                  "00 C1 30"
                  "00 B1 07 64"
                  "00 B1 0A 40"
                  "00"
                  "91 3C 64 00 91 40 64 00 91 43 64 86 48 81 3C 64 00 81 40 64 00 81 43 64 00"
                  "FF 2F 00");
}

TEST(MidiImage, PolyphonExample) {
  const ByteString expected = workedExampleImage();
  ASSERT_EQ(expected.size(), 165u);
  const auto image = zMidiDatenErmitteln(workedExampleSong(), workedExampleSettings(), "EG Nr. 1", MidiArt::Polyphon);
  ASSERT_TRUE(image.has_value());
  EXPECT_EQ(toHex(*image), toHex(expected));
}

TEST(MidiImage, MonophonExample) {
  ByteString expected = workedExampleImage().substr(0, 112);
  expected[11] = 2;
  const auto image = zMidiDatenErmitteln(workedExampleSong(), workedExampleSettings(), "EG Nr. 1", MidiArt::Monophon);
  ASSERT_TRUE(image.has_value());
  EXPECT_EQ(toHex(*image), toHex(expected));
}

// Track data before the first event: port, program 0, volume 127, pan 64 / port 1, program 48, volume 100, pan 64.
constexpr const char* kMelodyFixed = "00 FF 21 01 00 00 C0 00 00 B0 07 7F 00 B0 0A 40";
constexpr const char* kAccompanimentFixed = "00 FF 21 01 01 00 C1 30 00 B1 07 64 00 B1 0A 40";

// Chords 36 (60, 64, 67) and 39 (61, 65, 68) for a quarter.
#define CHORD36_Q "91 3C 64 00 91 40 64 00 91 43 64 81 70 81 3C 64 00 81 40 64 00 81 43 64 00"
#define CHORD39_Q "91 3D 64 00 91 41 64 00 91 44 64 81 70 81 3D 64 00 81 41 64 00 81 44 64 00"

struct BuildCase {
  const char* what;
  std::vector<NotenEintrag> melody;
  std::vector<NotenEintrag> accompaniment;
  int breath = 0;
  int transposition = 0;
  int speed = 120;
  const char* tempo = "07 A1 20";
  // Track data from the delta time before the first event up to the end-of-track event.
  const char* melodyBody = "";
  const char* accompanimentBody = "";
  NotenEintrag melody0{};
  NotenEintrag accompaniment0{};
};

const BuildCase kBuildCases[] = {
    {.what = "breath slider 5, transposition 2, speed 100",
     .melody = {ev(67, 4, 1), ev(72, 8)},
     .accompaniment = {ev(36, 4, 1), ev(39, 8)},
     .breath = 5,
     .transposition = 2,
     .speed = 100,
     .tempo = "09 27 C0",
     .melodyBody = "00 90 45 64 81 52 80 45 64 1E 90 4A 64 83 60 80 4A 64 00",
     .accompanimentBody = "00 91 3E 64 00 91 42 64 00 91 45 64 81 52 81 3E 64 00 81 42 64 00 81 45 64 1E"
                          " 91 3F 64 00 91 43 64 00 91 46 64 83 60 81 3F 64 00 81 43 64 00 81 46 64 00"},
    {.what = "leading and trailing rests are not written",
     .melody = {ev(0, 4), ev(1, 2), ev(67, 4), ev(0, 4)},
     .accompaniment = {ev(-1, 4), ev(36, 4), ev(-1, 2)},
     .melodyBody = "00 90 43 64 81 70 80 43 64 00",
     .accompanimentBody = "00 " CHORD36_Q},
    {.what = "of two rests in a row only the first is written",
     .melody = {ev(67, 4), ev(0, 2), ev(0, 4), ev(72, 8)},
     .accompaniment = {ev(36, 4), ev(-1, 2), ev(-1, 4), ev(39, 4)},
     .melodyBody = "00 90 43 64 81 70 80 43 64 78 90 48 64 83 60 80 48 64 00",
     .accompanimentBody = "00 91 3C 64 00 91 40 64 00 91 43 64 81 70 81 3C 64 00 81 40 64 00 81 43 64 78 " CHORD39_Q},
    {.what = "rest after a breath pause: replaces it in the melody, is dropped in the accompaniment",
     .melody = {ev(67, 4, 1), ev(0, 2), ev(72, 4)},
     .accompaniment = {ev(36, 4, 1), ev(-1, 2), ev(39, 4)},
     .breath = 5,
     .melodyBody = "00 90 43 64 81 52 80 43 64 78 90 48 64 81 70 80 48 64 00",
     .accompanimentBody = "00 91 3C 64 00 91 40 64 00 91 43 64 81 52 81 3C 64 00 81 40 64 00 81 43 64 1E " CHORD39_Q},
    {.what = "events too short for the pause keep their length, so the rest is written",
     .melody = {ev(67, 1, 1), ev(0, 2), ev(72, 4)},
     .accompaniment = {ev(36, 1, 1), ev(-1, 2), ev(39, 4)},
     .breath = 10,
     .melodyBody = "00 90 43 64 3C 80 43 64 78 90 48 64 81 70 80 48 64 00",
     .accompanimentBody = "00 91 3C 64 00 91 40 64 00 91 43 64 3C 81 3C 64 00 81 40 64 00 81 43 64 78 " CHORD39_Q},
    {.what = "marked chord with breath slider 0 is followed by its rest",
     .melody = {ev(67, 4)},
     .accompaniment = {ev(36, 4, 1), ev(-1, 2), ev(39, 4)},
     .melodyBody = "00 90 43 64 81 70 80 43 64 00",
     .accompanimentBody = "00 91 3C 64 00 91 40 64 00 91 43 64 81 70 81 3C 64 00 81 40 64 00 81 43 64 78 " CHORD39_Q},
    {.what = "the mark on the last event gives no pause",
     .melody = {ev(67, 4), ev(72, 4, 1)},
     .accompaniment = {ev(36, 4), ev(39, 4, 1)},
     .breath = 5,
     .melodyBody = "00 90 43 64 81 70 80 43 64 00 90 48 64 81 70 80 48 64 00",
     .accompanimentBody = "00 " CHORD36_Q " " CHORD39_Q},
    {.what = "note id 2 sounds inside the song but neither starts nor ends it",
     .melody = {ev(2, 2), ev(67, 4), ev(2, 2), ev(72, 4), ev(2, 2)},
     .accompaniment = {ev(36, 4)},
     .transposition = 3,
     .melodyBody = "00 90 46 64 81 70 80 46 64 00 90 05 64 78 80 05 64 00 90 4B 64 81 70 80 4B 64 00",
     .accompanimentBody = "00 91 3F 64 00 91 43 64 00 91 46 64 81 70 81 3F 64 00 81 43 64 00 81 46 64 00"},
    {.what = "four-note chords of both octaves, transposed down",
     .melody = {ev(60, 6)},
     .accompaniment = {ev(2, 4), ev(71, 2)},
     .transposition = -1,
     .melodyBody = "00 90 3B 64 82 68 80 3B 64 00",
     .accompanimentBody = "00 91 2F 64 00 91 33 64 00 91 36 64 00 91 39 64 81 70 81 2F 64 00 81 33 64 00 81 36 64 00 81 39 64 00"
                          " 91 46 64 00 91 4A 64 00 91 4D 64 00 91 50 64 78 81 46 64 00 81 4A 64 00 81 4D 64 00 81 50 64 00"},
    {.what = "ties are joined in both voices",
     .melody = {ev(60, 4, 0, 1), ev(60, 4), ev(62, 4)},
     .accompaniment = {ev(36, 8, 0, 1), ev(36, 4)},
     .melodyBody = "00 90 3C 64 83 60 80 3C 64 00 90 3E 64 81 70 80 3E 64 00",
     .accompanimentBody = "00 91 3C 64 00 91 40 64 00 91 43 64 85 50 81 3C 64 00 81 40 64 00 81 43 64 00"},
    {.what = "durations of 16384 ticks and more take longer quantities",
     .melody = {ev(60, 274), ev(62, 200, 0, 1), ev(62, 200)},
     .accompaniment = {ev(36, 30000, 0, 1), ev(36, 30000)},
     .melodyBody = "00 90 3C 64 81 80 38 80 3C 64 00 90 3E 64 81 BB 40 80 3E 64 00",
     .accompanimentBody = "00 91 3C 64 00 91 40 64 00 91 43 64 81 DB DD 00 81 3C 64 00 81 40 64 00 81 43 64 00"},
    {.what = "empty song: element 0 is a zero rest and a zero C major chord",
     .melody = {},
     .accompaniment = {},
     .melodyBody = "00",
     .accompanimentBody = "00 91 30 64 00 91 34 64 00 91 37 64 00 81 30 64 00 81 34 64 00 81 37 64 00"},
    {.what = "only rests: element 0's length comes before the end of track",
     .melody = {ev(0, 4), ev(2, 2), ev(1, 4)},
     .accompaniment = {ev(-1, 4), ev(-2, 2)},
     .melodyBody = "81 34",
     .accompanimentBody = "81 70",
     .melody0 = ev(0, 3),
     .accompaniment0 = ev(-1, 4)},
    {.what = "no chord: element 0 sounds as its chord",
     .melody = {ev(67, 4)},
     .accompaniment = {ev(-1, 4)},
     .melodyBody = "00 90 43 64 81 70 80 43 64 00",
     .accompanimentBody = "00 91 31 64 00 91 35 64 00 91 38 64 00 91 3B 64 78 81 31 64 00 81 35 64 00 81 38 64 00 81 3B 64 00",
     .accompaniment0 = ev(5, 2)},
};

TEST(MidiImage, RestsPausesTiesChords) {
  for (const BuildCase& c : kBuildCases) {
    SCOPED_TRACE(c.what);
    const SongModel song = songWith(c.melody, c.accompaniment, c.melody0, c.accompaniment0);
    BuildSettings settings = workedExampleSettings();
    settings.breathPause = c.breath;
    settings.transposition = c.transposition;
    settings.speed = c.speed;

    const auto poly = zMidiDatenErmitteln(song, settings, "EG Nr. 1", MidiArt::Polyphon);
    ASSERT_TRUE(poly.has_value());
    const test::ImageChunks chunks = test::splitImage(*poly);
    ASSERT_EQ(chunks.tracks.size(), 3u);
    ASSERT_EQ(chunks.tracks[0].size(), 44u);
    EXPECT_EQ(toHex(chunks.tracks[0].substr(33, 7)), toHex(hexBytes("00 FF 51 03") + hexBytes(c.tempo)));
    EXPECT_EQ(toHex(chunks.tracks[1]), toHex(hexBytes(kMelodyFixed) + hexBytes(c.melodyBody) + hexBytes("FF 2F 00")));
    EXPECT_EQ(toHex(chunks.tracks[2]),
              toHex(hexBytes(kAccompanimentFixed) + hexBytes(c.accompanimentBody) + hexBytes("FF 2F 00")));

    // Monophon: the same bytes up to the end of the melody track, declaring two tracks.
    ByteString expectedMono = poly->substr(0, 14 + 52 + 8 + chunks.tracks[1].size());
    expectedMono[11] = 2;
    const auto mono = zMidiDatenErmitteln(song, settings, "EG Nr. 1", MidiArt::Monophon);
    ASSERT_TRUE(mono.has_value());
    EXPECT_EQ(toHex(*mono), toHex(expectedMono));
  }
}

TEST(MidiImage, Copyright29Chars) {
  struct Case {
    std::string copyright;
    ByteString field;
  };
  const Case cases[] = {
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmn", "ABCDEFGHIJKLMNOPQRSTUVWXYZabc"},
      {"", std::string(29, ' ')},
      {"12345678901234567890123456789", "12345678901234567890123456789"},
      {"EG Nr. 1", std::string("EG Nr. 1").append(21, ' ')},
      // One byte per character: umlauts and sharp s as their Windows-1252 codes.
      {"Lobe den Herren, Grüße aus Köln und mehr", "Lobe den Herren, Gr\xFC\xDF" "e aus K\xF6"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.copyright);
    const auto image = zMidiDatenErmitteln(workedExampleSong(), workedExampleSettings(), c.copyright, MidiArt::Polyphon);
    ASSERT_TRUE(image.has_value());
    ASSERT_EQ(image->size(), 165u);
    EXPECT_EQ(toHex(image->substr(22, 33)), toHex(hexBytes("00 FF 02 1D") + c.field));
  }
}

TEST(MidiImage, UnfitValuesNoImage) {
  struct Case {
    const char* what;
    std::vector<NotenEintrag> melody;
    std::vector<NotenEintrag> accompaniment;
    int transposition = 0;
    int melodyProgram = 0, accompanimentProgram = 48, volume = 100;
    bool failsMonophonToo = true;
  };
  const Case cases[] = {
      {"note 120 raised by 11", {ev(120, 4)}, {ev(36, 4)}, 11},
      {"note 3 lowered by 11", {ev(3, 4), ev(60, 4)}, {ev(36, 4)}, -11},
      {"note id 2 inside the song lowered by 11", {ev(60, 4), ev(2, 4), ev(60, 4)}, {ev(36, 4)}, -11},
      {"negative note length", {ev(60, -4)}, {ev(36, 4)}},
      {"negative rest length", {ev(60, 4), ev(0, -2), ev(62, 4)}, {ev(36, 4)}},
      {"melody program 128", {ev(60, 4)}, {ev(36, 4)}, 0, 128},
      {"melody program -1", {ev(60, 4)}, {ev(36, 4)}, 0, -1},
      {"chord 72", {ev(60, 4)}, {ev(36, 4), ev(72, 4)}, 0, 0, 48, 100, false},
      {"negative chord length", {ev(60, 4)}, {ev(36, -4)}, 0, 0, 48, 100, false},
      {"accompaniment program 128", {ev(60, 4)}, {ev(36, 4)}, 0, 0, 128, 100, false},
      {"accompaniment volume 128", {ev(60, 4)}, {ev(36, 4)}, 0, 0, 48, 128, false},
      {"accompaniment volume -1", {ev(60, 4)}, {ev(36, 4)}, 0, 0, 48, -1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BuildSettings settings = workedExampleSettings();
    settings.transposition = c.transposition;
    settings.melodyProgram = c.melodyProgram;
    settings.accompanimentProgram = c.accompanimentProgram;
    settings.accompanimentVolume = c.volume;
    const SongModel song = songWith(c.melody, c.accompaniment);
    EXPECT_FALSE(zMidiDatenErmitteln(song, settings, "EG Nr. 1", MidiArt::Polyphon).has_value());
    if (c.failsMonophonToo) {
      EXPECT_FALSE(zMidiDatenErmitteln(song, settings, "EG Nr. 1", MidiArt::Monophon).has_value());
    }
  }
}

TEST(MidiImage, OuterNotesBuild) {
  BuildSettings settings = workedExampleSettings();
  settings.transposition = 11;
  settings.melodyProgram = 127;
  settings.accompanimentProgram = 127;
  settings.accompanimentVolume = 127;
  EXPECT_TRUE(zMidiDatenErmitteln(songWith({ev(116, 4)}, {ev(71, 4)}), settings, "", MidiArt::Polyphon).has_value());
  settings.transposition = -11;
  settings.melodyProgram = 0;
  settings.accompanimentProgram = 0;
  settings.accompanimentVolume = 0;
  EXPECT_TRUE(zMidiDatenErmitteln(songWith({ev(11, 4)}, {ev(0, 4)}), settings, "", MidiArt::Polyphon).has_value());
}

// A note transposed down to note number 0 or 1 is still a note: the rest test
// looks at the note as stored, so its time is never counted twice.
TEST(MidiImage, LowNoteStaysNote) {
  BuildSettings settings = workedExampleSettings();
  settings.transposition = -4;
  const auto image = zMidiDatenErmitteln(songWith({ev(5, 4), ev(64, 4)}, {ev(36, 8)}), settings, "", MidiArt::Monophon);
  ASSERT_TRUE(image.has_value());
  EXPECT_NE(toHex(*image).find("90 01 64 81 70 80 01 64 00 90 3C 64 81 70 80 3C 64 00 FF 2F 00"), std::string::npos)
      << toHex(*image);
}

}  // namespace
}  // namespace korvalin
