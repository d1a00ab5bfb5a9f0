#include "playback/fluidsynth_log.h"

#include <alsa/asoundlib.h>
#include <fluidsynth.h>

#include <cstdarg>
#include <cstdio>
#include <mutex>

#include "playback/playback_log.h"

namespace korvalin {
namespace {

void fluidSynthMessage(int level, const char* message, void*) {
  switch (level) {
    case FLUID_PANIC:
      logPlayback(PlaybackLogLevel::warning, message);
      break;
    case FLUID_ERR:
    case FLUID_WARN:
      logPlayback(PlaybackLogLevel::info, message);
      break;
    default:
      logPlayback(PlaybackLogLevel::debug, message);
      break;
  }
}

// ALSA prints its configuration errors (no card, unknown PCM) to stderr by itself.
void alsaMessage(const char* file, int line, const char* function, int err, const char* fmt, ...) {
  if (!playbackLogSinkSet()) return;
  char text[512];
  va_list args;
  va_start(args, fmt);
  std::vsnprintf(text, sizeof text, fmt, args);
  va_end(args);
  char message[1024];
  std::snprintf(message, sizeof message, "ALSA %s:%d (%s) %s%s%s", file, line, function, text, err != 0 ? ": " : "",
                err != 0 ? snd_strerror(err) : "");
  logPlayback(PlaybackLogLevel::info, message);
}

}  // namespace

void routeFluidSynthMessages() {
  static std::once_flag once;
  std::call_once(once, [] {
    for (int level = FLUID_PANIC; level < LAST_LOG_LEVEL; ++level) fluid_set_log_function(level, fluidSynthMessage, nullptr);
    snd_lib_error_set_handler(alsaMessage);
  });
}

}  // namespace korvalin
