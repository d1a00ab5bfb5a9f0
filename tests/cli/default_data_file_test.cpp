// Which data file korvalin-cli reads without --data: beside it, else installed.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "default_data_file.h"
#include "temp_dir.h"

namespace korvalin::cli {
namespace {

using test::TempDir;
using test::writeBytes;

struct Case {
  const char* name;
  bool besideExecutable;
  std::vector<const char*> installedIn;  // folders below the temporary one holding korvalin/Korvalin.dat
  std::map<std::string, std::string> environment;  // values may name "@" for the temporary folder
  const char* expected;                  // below the temporary folder
};

TEST(DefaultDataFile, SearchOrder) {
  const Case cases[] = {
      {"beside the executable wins", true, {"share"}, {{"XDG_DATA_DIRS", "@/share"}}, "bin/Korvalin.dat"},
      {"XDG_DATA_DIRS", false, {"share"}, {{"XDG_DATA_DIRS", "@/other:@/share"}}, "share/korvalin/Korvalin.dat"},
      {"first folder of XDG_DATA_DIRS that has it", false, {"a", "b"}, {{"XDG_DATA_DIRS", "@/b:@/a"}},
       "b/korvalin/Korvalin.dat"},
      {"XDG_DATA_HOME before XDG_DATA_DIRS", false, {"home-data", "share"},
       {{"XDG_DATA_HOME", "@/home-data"}, {"XDG_DATA_DIRS", "@/share"}}, "home-data/korvalin/Korvalin.dat"},
      {"HOME/.local/share without XDG_DATA_HOME", false, {"home/.local/share", "share"},
       {{"HOME", "@/home"}, {"XDG_DATA_DIRS", "@/share"}}, "home/.local/share/korvalin/Korvalin.dat"},
      {"relative entries are ignored", false, {"share"}, {{"XDG_DATA_DIRS", "share:@/nothing"}}, "bin/Korvalin.dat"},
      {"found nowhere: named beside the executable", false, {}, {{"XDG_DATA_DIRS", "@/share"}}, "bin/Korvalin.dat"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir root;
    std::filesystem::create_directories(root.path() / "bin");
    if (c.besideExecutable) writeBytes(root.path() / "bin/Korvalin.dat", "data");
    for (const char* folder : c.installedIn) {
      std::filesystem::create_directories(root.path() / folder / "korvalin");
      writeBytes(root.path() / folder / "korvalin/Korvalin.dat", "data");
    }
    const auto lookup = [&](const char* name) -> std::optional<std::string> {
      const auto it = c.environment.find(name);
      if (it == c.environment.end()) return std::nullopt;
      std::string value = it->second;
      for (std::size_t at; (at = value.find('@')) != std::string::npos;) value.replace(at, 1, root.path().string());
      return value;
    };
    EXPECT_EQ(defaultDataFile(root.path() / "bin", lookup), root.path() / c.expected);
  }
}

}  // namespace
}  // namespace korvalin::cli
