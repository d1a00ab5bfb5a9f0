#include "playback/soundfont_lookup.h"

#include <fluidsynth.h>

#include <algorithm>
#include <string>
#include <system_error>

#include "playback/fluid_handles.h"
#include "playback/fluidsynth_log.h"

namespace korvalin {
namespace {

constexpr const char* kFluidR3 = "/usr/share/sounds/sf2/FluidR3_GM.sf2";
constexpr const char* kDefaultGm = "/usr/share/sounds/sf2/default-GM.sf2";
constexpr const char* kTimGM6mb = "/usr/share/sounds/sf2/TimGM6mb.sf2";

std::filesystem::path fluidSynthDefaultSoundFont() {
  routeFluidSynthMessages();
  const fluid::SettingsPtr settings(new_fluid_settings());
  char* value = nullptr;
  if (!settings || fluid_settings_getstr_default(settings.get(), "synth.default-soundfont", &value) != FLUID_OK ||
      value == nullptr)
    return {};
  return value;
}

}  // namespace

std::vector<std::filesystem::path> soundFontCandidates() {
  std::vector<std::filesystem::path> fonts;
  for (std::filesystem::path font : {std::filesystem::path(kFluidR3), std::filesystem::path(kDefaultGm),
                                     fluidSynthDefaultSoundFont(), std::filesystem::path(kTimGM6mb)}) {
    if (font.empty()) continue;
    // The default-GM link usually names one of the others.
    std::error_code ec;
    const std::filesystem::path real = std::filesystem::weakly_canonical(font, ec);
    const auto same = [&](const std::filesystem::path& known) {
      std::error_code ec2;
      return known == font || (!ec && std::filesystem::weakly_canonical(known, ec2) == real);
    };
    if (std::none_of(fonts.begin(), fonts.end(), same)) fonts.push_back(std::move(font));
  }
  return fonts;
}

bool anySoundFontPresent(const std::vector<std::filesystem::path>& fonts) {
  return std::any_of(fonts.begin(), fonts.end(), [](const std::filesystem::path& font) {
    std::error_code ec;
    return std::filesystem::is_regular_file(font, ec) && fluid_is_soundfont(font.c_str());
  });
}

}  // namespace korvalin
