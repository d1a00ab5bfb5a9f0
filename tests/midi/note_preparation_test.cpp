#include "midi/note_preparation.h"

#include <gtest/gtest.h>

#include <vector>

#include "test_songs.h"

namespace korvalin {
namespace {

using test::ev;

WorkEvent we(int id, int wert, int atempause = 0, int haltebogen = 0) { return {id, wert, atempause, 0, haltebogen}; }

struct PreparationCase {
  const char* what;
  std::vector<NotenEintrag> events;  // from index 1 on
  int end;                           // the voice's end index; events beyond it are carried along
  std::vector<WorkEvent> expected;   // events 1 to the new end index
};

const PreparationCase kCases[] = {
    {"tied pair is joined", {ev(60, 4, 0, 1), ev(60, 4), ev(62, 4)}, 3, {we(60, 8), we(62, 4)}},
    {"tie count 2 joins only the next event", {ev(60, 4, 0, 2), ev(60, 4), ev(60, 4)}, 3, {we(60, 8, 0, 1), we(60, 4)}},
    {"tie counts 1, 1 join only once", {ev(60, 4, 0, 1), ev(60, 4, 0, 1), ev(60, 4)}, 3, {we(60, 8), we(60, 4)}},
    {"tie to a different event joins nothing", {ev(60, 4, 0, 1), ev(62, 4)}, 2, {we(60, 4, 0, 1), we(62, 4)}},
    {"the event at the end is never joined", {ev(60, 4), ev(62, 4, 0, 1), ev(62, 4)}, 2, {we(60, 4), we(62, 4, 0, 1)}},
    {"breath mark of the last event is cleared", {ev(60, 4, 1), ev(62, 4, 1)}, 2, {we(60, 4, 1), we(62, 4)}},
    {"a last mark other than 1 stays", {ev(60, 4), ev(62, 4, 2)}, 2, {we(60, 4), we(62, 4, 2)}},
    {"joined last pair keeps the next-to-last mark", {ev(60, 4), ev(62, 4, 1, 1), ev(62, 4, 1)}, 3, {we(60, 4), we(62, 8, 1)}},
    {"mark and tie of the absorbed event are dropped", {ev(60, 4, 0, 1), ev(60, 2, 1, 3), ev(64, 4)}, 3, {we(60, 6), we(64, 4)}},
    {"several joins shift the rest down",
     {ev(60, 4, 0, 1), ev(60, 4), ev(62, 2, 0, 1), ev(62, 2), ev(64, 4)},
     5,
     {we(60, 8), we(62, 4), we(64, 4)}},
    {"joined length beyond 16 bits", {ev(60, 30000, 0, 1), ev(60, 30000)}, 2, {we(60, 60000)}},
};

// Element 0 is never played; it must come through unchanged unless it is the end.
const NotenEintrag kElementZero = ev(61, 3, 1, 1);
// The voice that does not hold the case: one marked event.
const std::vector<NotenEintrag> kOtherVoice = {ev(40, 4, 1)};

SongModel songFor(const PreparationCase& c, bool inMelody) {
  SongModel song = inMelody ? test::songWith(c.events, kOtherVoice, kElementZero, kElementZero)
                            : test::songWith(kOtherVoice, c.events, kElementZero, kElementZero);
  (inMelody ? song.MelodieEnde : song.BegleitungEnde) = c.end;
  return song;
}

void expectVoice(const std::vector<WorkEvent>& copy, int end, const std::vector<WorkEvent>& expected) {
  ASSERT_EQ(copy.size(), static_cast<std::size_t>(kEventSlots));
  EXPECT_EQ(copy[0], WorkEvent::from(kElementZero));
  ASSERT_EQ(end, static_cast<int>(expected.size()));
  for (int i = 1; i <= end; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(copy[i], expected[i - 1]);
  }
}

TEST(NotePreparation, JoinsTies) {
  for (const PreparationCase& c : kCases) {
    for (bool inMelody : {true, false}) {
      SCOPED_TRACE(std::string(c.what) + (inMelody ? " (melody)" : " (accompaniment)"));
      const WorkingCopies w = zzMidiNotenVorbereiten(songFor(c, inMelody));
      const std::vector<WorkEvent> other = {we(40, 4)};
      if (inMelody) {
        expectVoice(w.MelodieKopie, w.MelodieKopieEnde, c.expected);
        expectVoice(w.BegleitungKopie, w.BegleitungKopieEnde, other);
      } else {
        expectVoice(w.MelodieKopie, w.MelodieKopieEnde, other);
        expectVoice(w.BegleitungKopie, w.BegleitungKopieEnde, c.expected);
      }
    }
  }
}

TEST(NotePreparation, NoEventsClearsMark0) {
  SongModel song = test::songWith({}, {}, ev(60, 4, 1, 1), ev(36, 4, 1, 1));
  song.Melodie[1] = ev(60, 4);
  song.Begleitung[1] = ev(36, 4);
  const WorkingCopies w = zzMidiNotenVorbereiten(song);
  EXPECT_EQ(w.MelodieKopieEnde, 0);
  EXPECT_EQ(w.BegleitungKopieEnde, 0);
  EXPECT_EQ(w.MelodieKopie[0], we(60, 4, 0, 1));
  EXPECT_EQ(w.BegleitungKopie[0], we(36, 4, 0, 1));
  EXPECT_EQ(w.MelodieKopie[1], we(60, 4));
  EXPECT_EQ(w.BegleitungKopie[1], we(36, 4));
}

}  // namespace
}  // namespace korvalin
