// Typing into a song list through the session, on a clock the test sets:
// characters within the pause make one number, a short number opens after the
// pause, another list starts a new text.
#include "session_fixture.h"

namespace korvalin::test {
namespace {

using TypedJump = SessionTest;

TEST_F(TypedJump, NumbersAndPauses) {
  session().chooseSong(kEgNr, smallEgNr::kEg036);
  enum class Act { Type, Pause };
  const struct {
    const char* what;
    Act act;
    SongListId list;
    const char* typed;  // one character per key
    std::int64_t atMs;
    bool waits;
    std::string notice;
    std::string_view caption;  // open afterwards
  } steps[] = {
      {"a whole number", Act::Type, kEgNr, "321", 0, false, "", smallCaption::kEg321},
      {"after a pause, a new number", Act::Type, kEgNr, "1", 2000, true, "", smallCaption::kEg321},
      {"its pause", Act::Pause, kEgNr, "", 3000, false, "", smallCaption::kEg001},
      {"no such song", Act::Type, kEgNr, "999", 5000, false, "Kein Lied 999", smallCaption::kEg001},
      {"a short number without song", Act::Type, kEgNr, "32", 7000, true, "", smallCaption::kEg001},
      {"its pause tells", Act::Pause, kEgNr, "", 8000, false, "Kein Lied 32", smallCaption::kEg001},
      {"two keys apart by more than the pause", Act::Type, kEgNr, "3", 9000, true, "", smallCaption::kEg001},
      {"...are two numbers", Act::Type, kEgNr, "6", 10500, true, "", smallCaption::kEg001},
      {"the second one's pause", Act::Pause, kEgNr, "", 11500, false, "Kein Lied 6", smallCaption::kEg001},
      {"letters in the alphabetical list", Act::Type, kEgAz, "lob", 12000, false, "", smallCaption::kEg316},
      {"within the pause but in the other list", Act::Type, kEgNr, "036", 12100, false, "",
       smallCaption::kEg036},
  };
  std::int64_t clock = 0;
  for (const auto& s : steps) {
    SCOPED_TRACE(s.what);
    clock = s.atMs;
    TypedStep step;
    if (s.act == Act::Pause) {
      step = session().typingPaused();
    } else {
      for (const char* c = s.typed; *c; ++c) step = session().typeIntoList(s.list, std::string(1, *c), clock++);
    }
    EXPECT_EQ(step.waitForPause, s.waits);
    EXPECT_EQ(step.notice, s.notice);
    EXPECT_EQ(step.message, std::nullopt);
    EXPECT_EQ(caption(), s.caption);
  }
}

}  // namespace
}  // namespace korvalin::test
