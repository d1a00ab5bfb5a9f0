#include "filetypes/audio_format.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace korvalin {
namespace {

struct FormatInfo {
  AudioFormat format;
  std::string_view name;
  std::string_view extension;
  std::string_view filter;
};

constexpr std::array<FormatInfo, 7> kFormats{{
    {AudioFormat::Mid, "mid", ".mid", "MIDI-Dateien (*.mid)"},
    {AudioFormat::Mp3, "mp3", ".mp3", "MP3-Klingelton (*.mp3)"},
    {AudioFormat::Ogg, "ogg", ".ogg", "OGG-Klingelton (*.ogg)"},
    {AudioFormat::Opus, "opus", ".opus", "Opus-Klingelton (*.opus)"},
    {AudioFormat::M4r, "m4r", ".m4r", "iPhone-Klingelton (*.m4r)"},
    {AudioFormat::Wav, "wav", ".wav", "WAV-Audiodatei (*.wav)"},
    {AudioFormat::Flac, "flac", ".flac", "FLAC-Audiodatei (*.flac)"},
}};

constexpr std::array<AudioFormat, kFormats.size()> kOrder = [] {
  std::array<AudioFormat, kFormats.size()> order{};
  for (std::size_t i = 0; i < kFormats.size(); ++i) order[i] = kFormats[i].format;
  return order;
}();

const FormatInfo& info(AudioFormat format) {
  return *std::find_if(kFormats.begin(), kFormats.end(), [&](const FormatInfo& f) { return f.format == format; });
}

}  // namespace

std::span<const AudioFormat> allAudioFormats() { return kOrder; }

std::string_view formatName(AudioFormat format) { return info(format).name; }

std::optional<AudioFormat> formatFromName(std::string_view name) {
  for (const auto& f : kFormats)
    if (f.name == name) return f.format;
  return std::nullopt;
}

std::optional<AudioFormat> formatFromExtension(const std::filesystem::path& file) {
  std::string extension = file.extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const auto& f : kFormats)
    if (f.extension == extension) return f.format;
  return std::nullopt;
}

std::string_view formatExtension(AudioFormat format) { return info(format).extension; }

std::string_view formatFilterText(AudioFormat format) { return info(format).filter; }

std::string withTypeExtension(std::string_view fileName, AudioFormat chosen) {
  std::string name(fileName);
  if (!formatFromExtension(name)) name += formatExtension(chosen);
  return name;
}

AudioFormat saveTypeOf(const std::filesystem::path& file, AudioFormat chosen) {
  return formatFromExtension(file).value_or(chosen);
}

std::int32_t formatCode(AudioFormat format) {
  return static_cast<std::int32_t>(std::find(kOrder.begin(), kOrder.end(), format) - kOrder.begin());
}

AudioFormat formatFromCode(std::int32_t code) {
  return code >= 0 && static_cast<std::size_t>(code) < kOrder.size() ? kOrder[static_cast<std::size_t>(code)]
                                                                       : AudioFormat::Mid;
}

bool isAudioFormat(AudioFormat format) { return format != AudioFormat::Mid; }

int encodedSampleRate(AudioFormat format) { return format == AudioFormat::Opus ? 48000 : 44100; }

}  // namespace korvalin
