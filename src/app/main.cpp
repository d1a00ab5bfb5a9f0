// Korvalin: songs of the Evangelisches Gesangbuch and the Gotteslob as MIDI ring tones.
#include <QApplication>
#include <QElapsedTimer>
#include <QLockFile>
#include <QStandardPaths>
#include <memory>

#include "app/startup.h"
#include "app/termination_signals.h"
#include "playback/preview_player.h"

namespace {

// Only one copy runs per user: a lock file in the user's runtime folder.
std::unique_ptr<QLockFile> lockSingleInstance() {
  QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (folder.isEmpty()) folder = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
  auto lock = std::make_unique<QLockFile>(folder + QStringLiteral("/korvalin.lock"));
  if (!lock->tryLock(0)) return nullptr;
  return lock;
}

}  // namespace

int main(int argc, char** argv) {
  QElapsedTimer sinceStart;
  sinceStart.start();
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Korvalin"));

  const auto lock = lockSingleInstance();
  if (!lock) return 0;

  korvalin::RecordingPlayer player;
  const auto paths = korvalin::ProgramPaths::inFolder(QCoreApplication::applicationDirPath().toStdString());
  const auto window = korvalin::startKorvalin(paths, player);
  if (!window) return 0;

  window->setStartupTimer(sinceStart);
  korvalin::closeOnTerminationSignals(*window);
  QObject::connect(&app, &QGuiApplication::commitDataRequest, window.get(), [&window] { window->shutDown(); });
  QObject::connect(&app, &QCoreApplication::aboutToQuit, window.get(), [&window] { window->shutDown(); });
  window->show();
  return app.exec();
}
