// Portable or installed: where the program looks for its data and keeps the user's files.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <QTextDocument>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/program_facts.h"
#include "app/program_paths.h"
#include "temp_dir.h"

namespace korvalin {
namespace {

namespace fs = std::filesystem;
using test::TempDir;
using test::writeBytes;

// The user's folders in a temporary home; the installed data file in its "share".
class PathChoice : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(root_.path() / "bin");
    fs::create_directories(root_.path() / "share/korvalin");
    fs::create_directories(root_.path() / "home/.config");
    fs::create_directories(root_.path() / "run");
    writeBytes(root_.path() / "share/korvalin/Korvalin.dat", "data");
    std::ofstream(root_.path() / "home/.config/user-dirs.dirs") << "XDG_MUSIC_DIR=\"$HOME/Musik\"\n";
    setenv("HOME", (root_.path() / "home").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (root_.path() / "home/.config").c_str(), 1);
    setenv("XDG_DATA_DIRS", (root_.path() / "share").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (root_.path() / "run").c_str(), 1);
    for (const char* name : {"XDG_DATA_HOME", "XDG_CACHE_HOME"}) unsetenv(name);
  }

  fs::path at(const char* relative) const { return root_.path() / relative; }
  fs::path bin() const { return at("bin"); }

  TempDir root_;
};

TEST_F(PathChoice, PortableBesideData) {
  writeBytes(bin() / "Korvalin.dat", "data");
  const ProgramPaths paths = ProgramPaths::decide(bin());
  EXPECT_FALSE(paths.installed);
  EXPECT_EQ(paths.dataFile, bin() / "Korvalin.dat");
  EXPECT_EQ(paths.settingsFile, bin() / "Korvalin.pes");
  EXPECT_EQ(paths.previewFile, bin() / "Temp.mid");
  EXPECT_EQ(paths.exportFolder, bin() / "Midi-Dateien");
  EXPECT_EQ(paths.dataFolder(), bin());
}

TEST_F(PathChoice, InstalledWithoutData) {
  const ProgramPaths paths = ProgramPaths::decide(bin());
  EXPECT_TRUE(paths.installed);
  EXPECT_EQ(paths.programFolder, bin());
  EXPECT_EQ(paths.dataFile, at("share/korvalin/Korvalin.dat"));
  EXPECT_EQ(paths.dataFolder(), at("share/korvalin"));
  EXPECT_EQ(paths.settingsFile, at("home/.config/korvalin/Korvalin.pes"));
  EXPECT_EQ(paths.previewFile, at("run/korvalin/Temp.mid"));
  EXPECT_EQ(paths.exportFolder, at("home/Musik/Korvalin"));
}

TEST_F(PathChoice, ReadOnlyNotPortable) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  writeBytes(bin() / "Korvalin.dat", "data");
  EXPECT_TRUE(ProgramPaths::isPortableFolder(bin()));
  fs::permissions(bin(), fs::perms::owner_write, fs::perm_options::remove);
  EXPECT_FALSE(ProgramPaths::isPortableFolder(bin()));
  fs::permissions(bin(), fs::perms::owner_write, fs::perm_options::add);
}

// A copy in a folder that cannot be written runs installed: the installed data
// file when there is one, else its own.
TEST_F(PathChoice, InstalledPreferred) {
  writeBytes(bin() / "Korvalin.dat", "data");
  const ProgramPaths paths = ProgramPaths::decide(bin(), /*portable=*/false);
  EXPECT_TRUE(paths.installed);
  EXPECT_EQ(paths.dataFile, at("share/korvalin/Korvalin.dat"));
  EXPECT_EQ(paths.settingsFile, at("home/.config/korvalin/Korvalin.pes"));

  fs::remove(at("share/korvalin/Korvalin.dat"));
  EXPECT_EQ(ProgramPaths::decide(bin(), /*portable=*/false).dataFile, bin() / "Korvalin.dat");
}

TEST_F(PathChoice, PreviewInCache) {
  unsetenv("XDG_RUNTIME_DIR");
  EXPECT_EQ(ProgramPaths::decide(bin()).previewFile, at("home/.cache/korvalin/Temp.mid"));
}

TEST_F(PathChoice, MissingDataFolderNamed) {
  fs::remove(at("share/korvalin/Korvalin.dat"));
  const ProgramPaths paths = ProgramPaths::decide(bin());
  EXPECT_TRUE(paths.installed);
  EXPECT_EQ(paths.dataFile, at("share/korvalin/Korvalin.dat"));
  EXPECT_FALSE(fs::exists(paths.dataFile));
}

TEST_F(PathChoice, SaveFolderWaits) {
  const ProgramPaths paths = ProgramPaths::decide(bin());
  paths.createUserFolders();
  EXPECT_TRUE(fs::is_directory(at("home/.config/korvalin")));
  EXPECT_TRUE(fs::is_directory(at("run/korvalin")));
  EXPECT_EQ(fs::status(at("run/korvalin")).permissions() & fs::perms::all, fs::perms::owner_all);
  EXPECT_FALSE(fs::exists(at("home/Musik")));
}

TEST_F(PathChoice, ProgramTopicFacts) {
  for (const bool portable : {true, false}) {
    SCOPED_TRACE(portable ? "portable" : "installed");
    if (portable) writeBytes(bin() / "Korvalin.dat", "data");
    else fs::remove(bin() / "Korvalin.dat");
    const ProgramPaths paths = ProgramPaths::decide(bin());
    QTextDocument topic;
    topic.setPlainText(QStringLiteral("Das Programm\nKorvalin ist ein Programm von Daskaro."));
    appendProgramFacts(topic, paths);
    const QString text = topic.toPlainText();
    EXPECT_TRUE(text.startsWith(QStringLiteral("Das Programm\nKorvalin ist ein Programm von Daskaro.\n"
                                               "Version und Ordner\nVersion ") +
                                programVersion()))
        << text.toStdString();
    EXPECT_FALSE(programVersion().isEmpty());
    for (const auto& file : {paths.dataFile, paths.settingsFile, paths.previewFile, paths.exportFolder}) {
      EXPECT_TRUE(text.contains(QString::fromStdString(file.string()))) << file;
    }
    EXPECT_TRUE(text.contains(portable ? QStringLiteral("alle Dateien im Programmordner")
                                       : QStringLiteral("als Programm installiert")));
  }
}

}  // namespace
}  // namespace korvalin
