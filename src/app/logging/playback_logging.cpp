#include "app/logging/playback_logging.h"

#include <QByteArray>

#include "playback/playback_log.h"

Q_LOGGING_CATEGORY(lcFluidSynth, "korvalin.fluidsynth", QtWarningMsg)

namespace korvalin {

void logPlaybackToQt() {
  setPlaybackLogSink([](PlaybackLogLevel level, std::string_view message) {
    const QByteArray text(message.data(), static_cast<qsizetype>(message.size()));
    switch (level) {
      case PlaybackLogLevel::warning:
        qCWarning(lcFluidSynth, "%s", text.constData());
        break;
      case PlaybackLogLevel::info:
        qCInfo(lcFluidSynth, "%s", text.constData());
        break;
      case PlaybackLogLevel::debug:
        qCDebug(lcFluidSynth, "%s", text.constData());
        break;
    }
  });
}

}  // namespace korvalin
