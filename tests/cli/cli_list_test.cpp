#include <gtest/gtest.h>

#include <filesystem>

#include "cli_fixture.h"

namespace korvalin::test {
namespace {

TEST(CliList, KeyTabAndText) {
  struct Case {
    std::vector<std::string> args;
    std::string expected;
  };
  const Case cases[] = {
      {{"list", "eg"},
       "0\tAdvent\n"
       "1\tEG   1  Macht hoch die Tür\n"
       "2\tEG  36  Fröhlich soll mein Herze springen *\n"
       "3\tEG 362  Ein feste Burg / Neufassung\n"
       "2\tEG  36  Fröhlich soll mein Herze springen (Wiederholung)\n"},
      {{"list", "eg", "--sort", "title"},
       "3\tEin feste Burg / Neufassung  EG 362\n"
       "2\tFröhlich soll mein Herze springen *  EG  36\n"
       "1\tMacht hoch die Tür  EG   1\n"},
      {{"list", "kg", "--sort=number"}, "1\tGL 392  Lobe den Herren\n2\tGL 999  Defekt\n"},
      {{"list", "kg", "--sort", "title"}, "2\tDefekt  GL 999\n1\tLobe den Herren  GL 392\n"},
  };
  CliTest t;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    CliRun r = t.run(c.args);
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, c.expected);
    EXPECT_EQ(r.err, "");
  }
}

TEST(CliList, DataOptionRelative) {
  CliTest t;
  std::filesystem::create_directory(t.folder() / "anderswo");
  std::filesystem::rename(t.dataFile(), t.folder() / "anderswo" / "lieder.dat");

  CliRun r = t.run({"--data", "anderswo/lieder.dat", "list", "kg"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out, "1\tGL 392  Lobe den Herren\n2\tGL 999  Defekt\n");
}

}  // namespace
}  // namespace korvalin::test
