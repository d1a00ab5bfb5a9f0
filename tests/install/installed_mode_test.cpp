// The program installed under a prefix that it may not write, run by a user
// whose folders are all in a temporary home: it finds its data in the system's
// data folders and keeps the user's files in the user's folders.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <csignal>

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "temp_dir.h"

namespace korvalin::test {
namespace {

namespace fs = std::filesystem;

constexpr int kTimeoutMs = 180000;

QString q(const fs::path& path) { return QString::fromStdString(path.string()); }

// Every file and folder below `root` with its size and time of change.
std::map<std::string, std::string> snapshot(const fs::path& root) {
  std::map<std::string, std::string> entries;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    struct stat info {};
    ::lstat(entry.path().c_str(), &info);
    entries[entry.path().lexically_relative(root).string()] =
        std::to_string(info.st_size) + "@" + std::to_string(info.st_mtim.tv_sec) + "." +
        std::to_string(info.st_mtim.tv_nsec) + " mode " + std::to_string(info.st_mode);
  }
  return entries;
}

std::map<std::string, std::string> readReport(const fs::path& file) {
  std::map<std::string, std::string> values;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    if (const auto at = line.find('='); at != std::string::npos) values[line.substr(0, at)] = line.substr(at + 1);
  }
  return values;
}

std::vector<fs::path> filesIn(const fs::path& folder) {
  std::vector<fs::path> files;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec)) files.push_back(entry.path());
  return files;
}

class Installed : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    root_ = new TempDir;
    QProcess install;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DESTDIR", q(destdir()));
    install.setProcessEnvironment(env);
    install.setProcessChannelMode(QProcess::MergedChannels);
    install.start(KORVALIN_CMAKE, {"--install", KORVALIN_BUILD_DIR, "--prefix", "/usr"});
    ASSERT_TRUE(install.waitForFinished(kTimeoutMs));
    ASSERT_EQ(install.exitCode(), 0) << install.readAll().toStdString();
    // Read-only for everybody; root may still write, so the tests compare snapshots too.
    for (const auto& entry : fs::recursive_directory_iterator(destdir())) {
      fs::permissions(entry.path(), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                      fs::perm_options::remove);
    }
    fs::permissions(destdir(), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    installed_ = new std::map<std::string, std::string>(snapshot(destdir()));
  }

  static void TearDownTestSuite() {
    // Writable again, so that the temporary folder can go.
    fs::permissions(destdir(), fs::perms::owner_all, fs::perm_options::add);
    for (const auto& entry : fs::recursive_directory_iterator(destdir())) {
      fs::permissions(entry.path(), fs::perms::owner_write, fs::perm_options::add);
    }
    delete installed_;
    delete root_;
  }

  void SetUp() override {
    fs::create_directories(home() / ".config");
    fs::create_directories(runtime());
    fs::permissions(runtime(), fs::perms::owner_all, fs::perm_options::replace);
    // The music folder under its German name, as the desktop of a German user names it.
    std::ofstream(home() / ".config/user-dirs.dirs") << "XDG_MUSIC_DIR=\"$HOME/Musik\"\n";
  }

  static fs::path destdir() { return root_->path() / "destdir"; }
  static fs::path prefix() { return destdir() / "usr"; }
  fs::path home() const { return user_.path() / "home"; }
  fs::path config() const { return home() / ".config"; }
  fs::path runtime() const { return user_.path() / "run"; }
  fs::path report() const { return user_.path() / "report.txt"; }

  QProcessEnvironment userEnvironment() const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", q(home()));
    env.insert("XDG_CONFIG_HOME", q(config()));
    env.insert("XDG_RUNTIME_DIR", q(runtime()));
    env.insert("XDG_DATA_DIRS", q(prefix() / "share"));
    for (const char* name : {"XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_MUSIC_DIR"}) env.remove(name);
    env.insert("QT_QPA_PLATFORM", "offscreen");
    return env;
  }

  // Runs the installed korvalin with the driver plugin doing `drive`; what it saw.
  std::map<std::string, std::string> runProgram(const char* drive) {
    fs::remove(report());
    QProcessEnvironment env = userEnvironment();
    env.insert("QT_PLUGIN_PATH", KORVALIN_TEST_PLUGIN_DIR);
    env.insert("QT_QPA_GENERIC_PLUGINS", "korvalindriver");
    env.insert("KORVALIN_DRIVE", drive);
    env.insert("KORVALIN_DRIVE_REPORT", q(report()));
    QProcess program;
    program.setProcessEnvironment(env);
    program.setWorkingDirectory(q(home()));
    program.start(q(prefix() / "bin/korvalin"), {});
    EXPECT_TRUE(program.waitForFinished(kTimeoutMs)) << "korvalin did not end";
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
    auto seen = readReport(report());
    EXPECT_EQ(seen["closing"], "1") << "the driver never got to close the window: "
                                    << program.readAllStandardError().toStdString();
    return seen;
  }

  void expectPrefixUntouched() const {
    EXPECT_EQ(snapshot(destdir()), *installed_) << "something was written under the prefix";
  }

  static TempDir* root_;
  static std::map<std::string, std::string>* installed_;
  TempDir user_;
};

TempDir* Installed::root_ = nullptr;
std::map<std::string, std::string>* Installed::installed_ = nullptr;

// SIGTERM (a logout) closes the program in order after a preview or a save as
// it does before: status 0, and the settings file is written.
TEST_F(Installed, SigtermAfterPlayOrSave) {
  for (const char* drive : {"preview", "save"}) {
    SCOPED_TRACE(drive);
    const fs::path settings = config() / "korvalin/Korvalin.pes";
    fs::remove(settings);
    fs::remove(report());
    QProcessEnvironment env = userEnvironment();
    env.insert("QT_PLUGIN_PATH", KORVALIN_TEST_PLUGIN_DIR);
    env.insert("QT_QPA_GENERIC_PLUGINS", "korvalindriver");
    env.insert("KORVALIN_DRIVE", drive);
    env.insert("KORVALIN_DRIVE_STAY", "1");
    env.insert("KORVALIN_DRIVE_REPORT", q(report()));
    QProcess program;
    program.setProcessEnvironment(env);
    program.setWorkingDirectory(q(home()));
    program.start(q(prefix() / "bin/korvalin"), {});
    ASSERT_TRUE(program.waitForStarted(kTimeoutMs));
    for (int waited = 0; readReport(report())["ready"] != "1" && waited < kTimeoutMs; waited += 100)
      ASSERT_FALSE(program.waitForFinished(100)) << "korvalin ended early: " << program.readAllStandardError().toStdString();
    ASSERT_EQ(readReport(report())["ready"], "1");
    ASSERT_EQ(::kill(static_cast<pid_t>(program.processId()), SIGTERM), 0);
    const bool ended = program.waitForFinished(20000);
    if (!ended) program.kill(), program.waitForFinished();
    EXPECT_TRUE(ended) << "SIGTERM was ignored";
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
    EXPECT_TRUE(fs::exists(settings)) << "the settings file was not written";
  }
}

TEST_F(Installed, UsesUserFolders) {
  const auto first = runProgram("save");
  EXPECT_EQ(first.at("ListeKg123"), "") << "a first start has no song open";

  // The preview file in the runtime folder, the settings in the config folder.
  const fs::path preview = runtime() / "korvalin/Temp.mid";
  const fs::path settings = config() / "korvalin/Korvalin.pes";
  ASSERT_TRUE(fs::exists(preview));
  EXPECT_EQ(readBytes(preview).substr(0, 4), "MThd");
  ASSERT_TRUE(fs::exists(settings));

  // The first save proposed the music folder's "Korvalin" and saved there under the proposed name.
  const fs::path saveFolder = home() / "Musik/Korvalin";
  EXPECT_EQ(first.at("saveFolder"), saveFolder.string());
  const auto saved = filesIn(saveFolder);
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(saved[0].filename().string(), "p " + first.at("opened") + ".mid");
  EXPECT_EQ(readBytes(saved[0]), readBytes(preview)) << "the save is the preview file's copy";

  // The next start restores the hymnal and the song from the config folder.
  const ByteString written = readBytes(settings);
  const auto second = runProgram("report");
  EXPECT_EQ(second.at("hymnal"), "1");
  EXPECT_EQ(second.at("ListeKg123"), first.at("opened"));
  EXPECT_EQ(readBytes(settings), written);

  // The "DataPath" setting names the installed data folder.
  std::ifstream registry(config() / "Korvalin1 Daskaro.conf");
  const std::string registryText((std::istreambuf_iterator<char>(registry)), std::istreambuf_iterator<char>());
  EXPECT_NE(registryText.find("DataPath=" + (prefix() / "share/korvalin/").string()), std::string::npos)
      << registryText;

  expectPrefixUntouched();
}

TEST_F(Installed, CliFindsDataFile) {
  QProcess cli;
  cli.setProcessEnvironment(userEnvironment());
  cli.setWorkingDirectory(q(home()));
  cli.start(q(prefix() / "bin/korvalin-cli"), {"list", "eg"});
  ASSERT_TRUE(cli.waitForFinished(kTimeoutMs));
  EXPECT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
  EXPECT_GT(cli.readAllStandardOutput().count('\n'), 10);
  expectPrefixUntouched();
}

}  // namespace
}  // namespace korvalin::test
