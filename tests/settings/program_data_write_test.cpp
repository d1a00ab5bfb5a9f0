#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "settings/program_data.h"
#include "sounds/sound.h"
#include "temp_dir.h"

namespace korvalin {
namespace {

using test::TempDir;

ProgramData withSoundNr(std::int32_t soundNr) {
  ProgramData data;
  data.egSong = "Macht hoch die Tür";
  data.SoundNr = soundNr;
  data.Sounds = defaultSounds();
  return data;
}

TEST(ProgramDataWrite, ReplacesOldFile) {
  TempDir dir;
  const auto path = dir.file("Korvalin.pes");
  test::writeBytes(path, serializeProgramData(withSoundNr(2)) + "trailing bytes of an older, longer file");

  ASSERT_TRUE(writeProgramData(path, withSoundNr(5)));
  EXPECT_EQ(test::readBytes(path), serializeProgramData(withSoundNr(5)));
  int entries = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path())) ++entries;
  EXPECT_EQ(entries, 1) << "a temporary file was left behind";
}

// Tests run as root, for whom permissions do not stop a write; these targets
// cannot be written by anybody.
TEST(ProgramDataWrite, UnwritableHarmless) {
  TempDir dir;
  const auto notAFolder = dir.file("plain-file");
  test::writeBytes(notAFolder, "untouched");
  EXPECT_FALSE(writeProgramData(notAFolder / "Korvalin.pes", withSoundNr(1)));
  EXPECT_EQ(test::readBytes(notAFolder), "untouched");

  const auto folderInTheWay = dir.file("Korvalin.pes");
  std::filesystem::create_directory(folderInTheWay);
  test::writeBytes(folderInTheWay / "inside", "kept");
  EXPECT_FALSE(writeProgramData(folderInTheWay, withSoundNr(1)));
  EXPECT_TRUE(std::filesystem::is_directory(folderInTheWay));
  EXPECT_EQ(test::readBytes(folderInTheWay / "inside"), "kept");
}

// Sets the immutable attribute of a folder for its lifetime: then not even
// root may create, rename or delete files in it.
class ImmutableFolder {
 public:
  explicit ImmutableFolder(const std::filesystem::path& folder) : fd_(open(folder.c_str(), O_RDONLY | O_DIRECTORY)) {
    int flags = 0;
    if (fd_ < 0 || ioctl(fd_, FS_IOC_GETFLAGS, &flags) != 0) return;
    flags |= FS_IMMUTABLE_FL;
    active_ = ioctl(fd_, FS_IOC_SETFLAGS, &flags) == 0;
  }
  ~ImmutableFolder() {
    int flags = 0;
    if (active_ && ioctl(fd_, FS_IOC_GETFLAGS, &flags) == 0) {
      flags &= ~FS_IMMUTABLE_FL;
      ioctl(fd_, FS_IOC_SETFLAGS, &flags);
    }
    if (fd_ >= 0) close(fd_);
  }
  ImmutableFolder(const ImmutableFolder&) = delete;
  ImmutableFolder& operator=(const ImmutableFolder&) = delete;
  bool active() const { return active_; }

 private:
  int fd_;
  bool active_ = false;
};

TEST(ProgramDataWrite, FailedKeepsEarlier) {
  TempDir dir;
  const auto path = dir.file("Korvalin.pes");
  ASSERT_TRUE(writeProgramData(path, withSoundNr(2)));
  const ByteString before = test::readBytes(path);

  ImmutableFolder locked(dir.path());
  if (!locked.active()) GTEST_SKIP() << "this file system cannot lock a folder";
  EXPECT_FALSE(writeProgramData(path, withSoundNr(3)));
  EXPECT_EQ(test::readBytes(path), before);
}

// A settings file the user made read-only stays as it is, also for root; one
// that may be written keeps its permissions when it is replaced.
TEST(ProgramDataWrite, ProtectedAndMode) {
  TempDir dir;
  const auto path = dir.file("Korvalin.pes");
  for (const auto mode : {std::filesystem::perms::owner_read | std::filesystem::perms::group_read,
                          std::filesystem::perms::none}) {
    SCOPED_TRACE(static_cast<int>(mode));
    test::writeBytes(path, "protected");
    std::filesystem::permissions(path, mode);
    EXPECT_FALSE(writeProgramData(path, withSoundNr(1)));
    EXPECT_EQ(std::filesystem::status(path).permissions(), mode);
    std::filesystem::permissions(path, std::filesystem::perms::owner_read);
    EXPECT_EQ(test::readBytes(path), "protected");
    std::filesystem::remove(path);
  }

  const auto ownerOnly = std::filesystem::perms::owner_read | std::filesystem::perms::owner_write;
  test::writeBytes(path, "old");
  std::filesystem::permissions(path, ownerOnly);
  ASSERT_TRUE(writeProgramData(path, withSoundNr(4)));
  EXPECT_EQ(test::readBytes(path), serializeProgramData(withSoundNr(4)));
  EXPECT_EQ(std::filesystem::status(path).permissions(), ownerOnly);
}

}  // namespace
}  // namespace korvalin
