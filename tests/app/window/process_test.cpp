// The korvalin executable as a process: shut down in order on SIGTERM, and only
// one copy at a time, a second start bringing the first one's window to the front.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <csignal>
#include <filesystem>
#include <utility>

#include "songdata/data_file_writer.h"
#include "temp_dir.h"
#include "window_fixture.h"

namespace korvalin::test {
namespace {

constexpr int kTimeoutMs = 60000;

// The program copied with a data file into a folder of its own; its lock file
// and per-user settings live in private folders too.
class Process : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::filesystem::path program = folder_.file("korvalin");
    std::filesystem::copy_file(KORVALIN_EXECUTABLE, program);
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    ASSERT_TRUE(writeDataFile(folder_.file("Korvalin.dat"), smallHymnals()));
  }

  void launch(QProcess& process) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("XDG_RUNTIME_DIR", QString::fromStdString(runtime_.path().string()));
    env.insert("XDG_CONFIG_HOME", QString::fromStdString(config_.path().string()));
    env.insert("QT_LOGGING_RULES", "korvalin.startup.info=true");
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(QString::fromStdString(folder_.path().string()));
    process.start(QString::fromStdString(folder_.file("korvalin").string()), {});
    ASSERT_TRUE(process.waitForStarted(kTimeoutMs));
  }

  // Waits for the log line of the first show; returns what the program wrote to stderr.
  static QString waitUntilShown(QProcess& process) {
    QString log;
    QElapsedTimer clock;
    clock.start();
    while (!log.contains("startup: window shown after") && clock.elapsed() < kTimeoutMs &&
           process.state() == QProcess::Running) {
      process.waitForReadyRead(100);
      log += QString::fromUtf8(process.readAllStandardError());
    }
    return log;
  }

  static void stop(QProcess& process, int signal = SIGTERM) {
    ASSERT_EQ(::kill(static_cast<pid_t>(process.processId()), signal), 0);
    ASSERT_TRUE(process.waitForFinished(kTimeoutMs));
  }

  std::uintmax_t settingsSize() const {
    std::error_code ec;
    const auto size = std::filesystem::file_size(folder_.file("Korvalin.pes"), ec);
    return ec ? 0 : size;
  }

  TempDir folder_, runtime_, config_;
};

// The window closes in order on the termination signals: status 0 and the
// settings file of a first run.
TEST_F(Process, SignalsSaveAndExit0) {
  for (const auto& [signal, name] : {std::pair{SIGTERM, "SIGTERM"}, {SIGINT, "SIGINT"}, {SIGHUP, "SIGHUP"}}) {
    SCOPED_TRACE(name);
    std::filesystem::remove(folder_.file("Korvalin.pes"));
    QProcess program;
    launch(program);
    const QString log = waitUntilShown(program);
    ASSERT_TRUE(log.contains(QRegularExpression("startup: window shown after \\d+\\.\\d ms"))) << log.toStdString();
    stop(program, signal);
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
    EXPECT_EQ(settingsSize(), 713u);
  }
}

// A logout sends SIGHUP right after SIGTERM: the two are one request, and the
// program still closes in order.
TEST_F(Process, LogoutSignalsInARow) {
  QProcess program;
  launch(program);
  ASSERT_TRUE(waitUntilShown(program).contains("startup: window shown after"));
  const auto pid = static_cast<pid_t>(program.processId());
  ASSERT_EQ(::kill(pid, SIGTERM), 0);
  ASSERT_EQ(::kill(pid, SIGHUP), 0);
  ASSERT_TRUE(program.waitForFinished(kTimeoutMs));
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(program.exitCode(), 0);
  EXPECT_EQ(settingsSize(), 713u);
}

TEST_F(Process, SecondStartEnds) {
  QProcess first;
  launch(first);
  ASSERT_TRUE(waitUntilShown(first).contains("startup: window shown after"));

  QProcess second;
  launch(second);
  ASSERT_TRUE(second.waitForFinished(kTimeoutMs));
  EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(second.exitCode(), 0);
  EXPECT_FALSE(second.readAllStandardError().contains("window shown")) << "the second copy showed a window";
  EXPECT_EQ(first.state(), QProcess::Running);
  EXPECT_FALSE(std::filesystem::exists(folder_.file("Korvalin.pes"))) << "the second copy wrote settings";
  // For the user the second start did something: the running window came to the front.
  QString log;
  for (int waited = 0; !log.contains("second start: window brought to the front") && waited < kTimeoutMs; waited += 100) {
    first.waitForReadyRead(100);
    log += QString::fromUtf8(first.readAllStandardError());
  }
  EXPECT_TRUE(log.contains("second start: window brought to the front")) << log.toStdString();

  stop(first);
  EXPECT_EQ(first.exitCode(), 0);
  EXPECT_EQ(settingsSize(), 713u);
}

}  // namespace
}  // namespace korvalin::test
