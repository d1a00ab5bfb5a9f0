// Saving the preview file under the user's name: a target that either holds
// all of the new file or stays as it was.
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "midi/saved_file.h"
#include "temp_dir.h"

namespace korvalin {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

// Runs `save` as a user without root's rights (root writes into read-only
// folders), or directly when the tests do not run as root.
bool asOrdinaryUser(const std::function<bool()>& save) {
  if (::geteuid() != 0) return save();
  const pid_t child = ::fork();
  if (child == 0) {
    const bool ok = ::setgid(65534) == 0 && ::setuid(65534) == 0 && save();
    ::_exit(ok ? 0 : 1);
  }
  int status = 0;
  return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

class SaveMidiFile : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::permissions(dir_.path(), fs::perms::owner_all | fs::perms::others_exec | fs::perms::group_exec);
    test::writeBytes(preview_, "MThd new song");
    fs::permissions(preview_, fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
    fs::create_directory(folder_);
  }

  TempDir dir_;
  const fs::path preview_ = dir_.file("Temp.mid");
  const fs::path folder_ = dir_.file("Handy");
  const fs::path target_ = folder_ / "Lied.mid";
};

TEST_F(SaveMidiFile, HoldsWholePreview) {
  ASSERT_TRUE(saveMidiFile(preview_, target_));
  EXPECT_EQ(test::readBytes(target_), "MThd new song");

  test::writeBytes(target_, std::string(500, 'x'));
  ASSERT_TRUE(saveMidiFile(preview_, target_));
  EXPECT_EQ(test::readBytes(target_), "MThd new song");
  int entries = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder_)) ++entries;
  EXPECT_EQ(entries, 1) << "a temporary file was left behind";
}

TEST_F(SaveMidiFile, FailureKeepsOld) {
  const struct {
    const char* what;
    std::function<void()> prepare;
    bool ordinaryUser;
  } cases[] = {
      {"a read-only folder",
       [&] { fs::permissions(folder_, fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec); },
       true},
      {"a read-only file", [&] { fs::permissions(target_, fs::perms::owner_read | fs::perms::others_read); }, false},
      {"no preview file", [&] { fs::remove(preview_); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    test::writeBytes(preview_, "MThd new song");
    fs::permissions(folder_, fs::perms::owner_all | fs::perms::others_all);
    test::writeBytes(target_, "old song");
    fs::permissions(target_, fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
    c.prepare();
    EXPECT_FALSE(c.ordinaryUser ? asOrdinaryUser([&] { return saveMidiFile(preview_, target_); })
                                : saveMidiFile(preview_, target_));
    fs::permissions(folder_, fs::perms::owner_all | fs::perms::others_all);
    fs::permissions(target_, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(test::readBytes(target_), "old song");
  }
}

TEST_F(SaveMidiFile, NoFolderIsMade) {
  EXPECT_FALSE(saveMidiFile(preview_, dir_.file("fehlt") / "Lied.mid"));
  EXPECT_FALSE(fs::exists(dir_.file("fehlt")));
}

}  // namespace
}  // namespace korvalin
