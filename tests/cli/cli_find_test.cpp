// korvalin-cli find: the songs that typed words find, as the list shows them.
#include <gtest/gtest.h>

#include "cli_fixture.h"

namespace korvalin::test {
namespace {

TEST(CliFind, HitsOneALine) {
  const struct {
    std::vector<std::string> args;
    int code;
    std::string out;
    std::string err;
  } cases[] = {
      {{"find", "herren"}, 0, "GL 392  Lobe den Herren\n", ""},
      {{"find", "FROEHLICH", "herze"}, 0, "EG  36  Fröhlich soll mein Herze springen *\n", ""},
      {{"find", "Tuer macht"}, 0, "EG   1  Macht hoch die Tür\n", ""},
      {{"find", "3"}, 0, "EG  36  Fröhlich soll mein Herze springen *\nEG 362  Ein feste Burg / Neufassung\nGL 392  Lobe den Herren\n", ""},
      {{"find", "3", "--hymnal", "eg"}, 0, "EG  36  Fröhlich soll mein Herze springen *\nEG 362  Ein feste Burg / Neufassung\n", ""},
      {{"find", "--hymnal=kg", "39"}, 0, "GL 392  Lobe den Herren\n", ""},
      {{"find", "392", "--hymnal", "eg"}, 4, "", "Kein Lied gefunden. Im Gotteslob: GL 392 Lobe den Herren\n"},
      {{"find", "burg", "--hymnal", "kg"}, 4, "", "Kein Lied gefunden. Im Evangelischen Gesangbuch: EG 362 Ein feste Burg / Neufassung\n"},
      {{"find", "sterne"}, 4, "", "Kein Lied gefunden.\n"},
  };
  CliTest t;
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    CliRun r = t.run(c.args);
    EXPECT_EQ(r.code, c.code);
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.err, c.err);
  }
}

TEST(CliFind, BadUsage) {
  CliTest t;
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"find"}, {"find", "--hymnal", "xy", "gott"}, {"find", "gott", "--sort", "title"}, {"find", ",;"}}) {
    SCOPED_TRACE(::testing::PrintToString(args));
    CliRun r = t.run(args);
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("Aufruf:"), std::string::npos);
  }
}

}  // namespace
}  // namespace korvalin::test
