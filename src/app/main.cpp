// Korvalin: songs of the Evangelisches Gesangbuch and the Gotteslob as MIDI ring tones.
#include <QApplication>
#include <QElapsedTimer>
#include <QLockFile>
#include <QStandardPaths>
#include <QTimer>
#include <memory>

#include "app/startup.h"
#include "app/termination_signals.h"
#include "playback/fluidsynth_player.h"

namespace {

// Only one copy runs per user: a lock file in the user's runtime folder.
std::unique_ptr<QLockFile> lockSingleInstance() {
  // Without a runtime folder (no desktop session) the temporary folder serves.
  const QString folder = qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")
                             ? QStandardPaths::writableLocation(QStandardPaths::TempLocation)
                             : QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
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

  korvalin::FluidSynthPlayer player;  // outlives the window, which stops it on closing
  const auto paths = korvalin::ProgramPaths::inFolder(QCoreApplication::applicationDirPath().toStdString());
  const auto window = korvalin::startKorvalin(paths, player);
  if (!window) return 0;

  window->setStartupTimer(sinceStart);
  korvalin::closeOnTerminationSignals(*window);
  QObject::connect(&app, &QGuiApplication::commitDataRequest, window.get(), [&window] { window->shutDown(); });
  QObject::connect(&app, &QCoreApplication::aboutToQuit, window.get(), [&window] { window->shutDown(); });
  window->show();
  // The SoundFont is large; it loads in the background once the window is up.
  QTimer::singleShot(0, window.get(), [&player] { player.loadSoundFontInBackground(); });
  return app.exec();
}
