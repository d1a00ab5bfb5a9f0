#include "playback/fluidsynth_log.h"

#include <alsa/asoundlib.h>
#include <fluidsynth.h>

#include <cstdarg>
#include <cstdio>
#include <mutex>

Q_LOGGING_CATEGORY(lcFluidSynth, "korvalin.fluidsynth", QtWarningMsg)

namespace korvalin {
namespace {

// A missing sound card is normal for this program, and FluidSynth reports it
// as an error; so even its errors stay below the category's default
// threshold. Only a panic (the synthesizer is broken) is a warning.
void fluidSynthMessage(int level, const char* message, void*) {
  switch (level) {
    case FLUID_PANIC:
      qCWarning(lcFluidSynth, "%s", message);
      break;
    case FLUID_ERR:
    case FLUID_WARN:
      qCInfo(lcFluidSynth, "%s", message);
      break;
    default:
      qCDebug(lcFluidSynth, "%s", message);
      break;
  }
}

// ALSA prints its configuration errors (no card, unknown PCM) to stderr by itself.
void alsaMessage(const char* file, int line, const char* function, int err, const char* fmt, ...) {
  if (!lcFluidSynth().isInfoEnabled()) return;
  char text[512];
  va_list args;
  va_start(args, fmt);
  std::vsnprintf(text, sizeof text, fmt, args);
  va_end(args);
  qCInfo(lcFluidSynth, "ALSA %s:%d (%s) %s%s%s", file, line, function, text, err != 0 ? ": " : "",
         err != 0 ? snd_strerror(err) : "");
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
