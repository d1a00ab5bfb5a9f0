#include "midi/saved_file.h"

#include "songdata/file_io.h"

namespace korvalin {

bool saveMidiImage(const std::filesystem::path& target, std::string_view image) {
  return mayReplaceFile(target) && writeFileAtomically(target, image);
}

bool saveMidiFile(const std::filesystem::path& previewFile, const std::filesystem::path& target) {
  const auto bytes = readWholeFile(previewFile);
  return bytes && saveMidiImage(target, *bytes);
}

}  // namespace korvalin
