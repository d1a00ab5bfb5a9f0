#include "midi/saved_file.h"

#include <algorithm>
#include <cctype>

#include "songdata/file_io.h"

namespace korvalin {

std::string withMidiSuffix(std::string_view fileName) {
  constexpr std::string_view suffix = ".mid";
  const bool hasSuffix =
      fileName.size() >= suffix.size() &&
      std::equal(suffix.begin(), suffix.end(), fileName.end() - static_cast<std::ptrdiff_t>(suffix.size()),
                 [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b)); });
  std::string name(fileName);
  if (!hasSuffix) name += suffix;
  return name;
}

bool saveMidiImage(const std::filesystem::path& target, std::string_view image) {
  return mayReplaceFile(target) && writeFileAtomically(target, image);
}

bool saveMidiFile(const std::filesystem::path& previewFile, const std::filesystem::path& target) {
  const auto bytes = readWholeFile(previewFile);
  return bytes && saveMidiImage(target, *bytes);
}

}  // namespace korvalin
