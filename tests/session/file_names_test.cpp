// The names the save-as dialog proposes, and the typed names it refuses.
#include <gtest/gtest.h>

#include "session/file_names.h"

namespace korvalin::test {
namespace {

TEST(FileNames, Proposed) {
  const struct {
    const char* caption;
    bool polyphonic, wholeSong;
    AudioFormat type;
    const char* name;
  } cases[] = {
      {"GL 228  Tochter Zion, freue dich", true, false, AudioFormat::Mp3, "Tochter Zion, freue dich (GL 228).mp3"},
      {"GL 228  Tochter Zion, freue dich", false, true, AudioFormat::M4r,
       "Tochter Zion, freue dich (GL 228) – ganzes Lied.m4r"},
      {"EG  46  Stille Nacht, heilige Nacht", true, false, AudioFormat::Ogg, "Stille Nacht, heilige Nacht (EG 46).ogg"},
      {"EG 362  Ein feste Burg / Neufassung", true, false, AudioFormat::Opus, "Ein feste Burg - Neufassung (EG 362).opus"},
      // MIDI files keep "p "/"m " and the caption, the whole-song choice does not apply.
      {"GL 228  Tochter Zion, freue dich", true, true, AudioFormat::Mid, "p GL 228  Tochter Zion, freue dich.mid"},
      {"EG 362  Ein feste Burg / Neufassung", false, false, AudioFormat::Mid, "m EG 362  Ein feste Burg - Neufassung.mid"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(proposedSaveName(c.caption, c.polyphonic, c.wholeSong, c.type), c.name);
  }
}

TEST(FileNames, TypedRefused) {
  const std::string longest(251, 'a');
  const struct {
    std::string name;
    const char* problem;  // nullptr: accepted
  } cases[] = {
      {"Lied\".mid", "Der Dateiname darf kein Anführungszeichen (\") enthalten.\nBitte geben Sie einen anderen Namen ein."},
      {"\"Lied\" \"zwei\".mid", "Der Dateiname darf kein Anführungszeichen (\") enthalten.\nBitte geben Sie einen anderen Namen ein."},
      {longest + ".mid", nullptr},  // 255 bytes
      {longest + "a.mid", "Der Dateiname ist zu lang.\nBitte geben Sie einen kürzeren Namen ein."},
      {std::string(125, 'a') + "ü" + std::string(126, 'a') + ".mid",  // 256 bytes, 255 characters
       "Der Dateiname ist zu lang.\nBitte geben Sie einen kürzeren Namen ein."},
      {"Lied 'eins'.mid", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name.substr(0, 40));
    const auto problem = typedFileNameProblem(c.name);
    if (!c.problem) {
      EXPECT_EQ(problem, std::nullopt);
      continue;
    }
    ASSERT_TRUE(problem);
    EXPECT_EQ(problem->text, c.problem);
    EXPECT_EQ(problem->title, "Hinweis");
  }
}

}  // namespace
}  // namespace korvalin::test
