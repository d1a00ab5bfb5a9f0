// Korvalin: songs of the Evangelisches Gesangbuch and the Gotteslob as MIDI ring tones.
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <memory>

#include "app/german_qt_texts.h"
#include "app/logging/playback_logging.h"
#include "app/single_instance.h"
#include "app/startup.h"
#include "app/termination_signals.h"
#include "audio/rendering_audio_writer.h"
#include "playback/fluidsynth_player.h"

int main(int argc, char** argv) {
  QElapsedTimer sinceStart;
  sinceStart.start();
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Korvalin"));
  korvalin::installGermanQtTexts(app);
  QGuiApplication::setDesktopFileName(QStringLiteral("korvalin"));

  const auto paths = korvalin::ProgramPaths::decide(QCoreApplication::applicationDirPath().toStdString());
  const auto lock = korvalin::lockSingleInstance(paths.programFolder);
  if (!lock) {
    // The running copy comes to the front; for the user the start did something.
    korvalin::askRunningCopyToShow(paths.programFolder);
    return 0;
  }

  korvalin::logPlaybackToQt();
  korvalin::FluidSynthPlayer player;  // outlives the window, which stops it on closing
  const korvalin::RenderingAudioWriter audioWriter;
  const auto window = korvalin::startKorvalin(paths, player, audioWriter);
  if (!window) return 0;

  window->setStartupTimer(sinceStart);
  korvalin::closeOnTerminationSignals(*window);
  korvalin::showOnSecondStart(*window, paths.programFolder);
  QObject::connect(&app, &QGuiApplication::commitDataRequest, window.get(), [&window] { window->shutDown(); });
  QObject::connect(&app, &QCoreApplication::aboutToQuit, window.get(), [&window] { window->shutDown(); });
  window->show();
  // The SoundFont is large; it loads in the background once the window is up.
  QTimer::singleShot(0, window.get(), [&player] { player.loadSoundFontInBackground(); });
  return app.exec();
}
