// One copy of the program per user and program folder, with and without a
// runtime folder of the user's session.
#include <unistd.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QLockFile>
#include <optional>

#include "app/single_instance.h"
#include "temp_dir.h"

namespace korvalin::test {
namespace {

// Sets or removes an environment variable for the lifetime of the object.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, std::optional<QByteArray> value) : name_(name), old_(qgetenv(name)), had_(qEnvironmentVariableIsSet(name)) {
    if (value) qputenv(name, *value);
    else qunsetenv(name);
  }
  ~ScopedEnv() {
    if (had_) qputenv(name_, old_);
    else qunsetenv(name_);
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  QByteArray old_;
  bool had_;
};

TEST(SingleInstance, SameUserSameFolder) {
  TempDir lockFolder, programA, programB;
  const QString folder = QString::fromStdString(lockFolder.path().string());
  QLockFile held(singleInstanceLockFile(folder, 1000, programA.path()));
  ASSERT_TRUE(held.tryLock(0));
  const struct {
    const char* what;
    unsigned user;
    std::filesystem::path program;
    bool starts;
  } cases[] = {
      {"the same user, the same folder", 1000, programA.path(), false},
      {"the same folder named another way", 1000, programA.path() / "." / "", false},
      {"another user, the same folder", 1001, programA.path(), true},
      {"the same user, another folder", 1000, programB.path(), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QLockFile second(singleInstanceLockFile(folder, c.user, c.program));
    EXPECT_EQ(second.tryLock(0), c.starts);
  }
}

TEST(SingleInstance, NoRuntimeFolder) {
  TempDir temp, programA, programB;
  const ScopedEnv noRuntime("XDG_RUNTIME_DIR", std::nullopt);
  const ScopedEnv tmp("TMPDIR", QByteArray::fromStdString(temp.path().string()));

  const auto first = lockSingleInstance(programA.path());
  ASSERT_NE(first, nullptr);
  const QStringList files = QDir(QString::fromStdString(temp.path().string())).entryList(QDir::Files);
  ASSERT_EQ(files.size(), 1) << files.join(' ').toStdString();
  EXPECT_TRUE(files.first().contains(QStringLiteral("-%1-").arg(::getuid()))) << files.first().toStdString();

  EXPECT_EQ(lockSingleInstance(programA.path()), nullptr) << "a second copy in the same folder";
  EXPECT_NE(lockSingleInstance(programB.path()), nullptr) << "a copy in another folder";
}

}  // namespace
}  // namespace korvalin::test
