#include "session/file_names.h"

#include <algorithm>

#include "songdata/caption.h"

namespace korvalin {
namespace {

std::string withoutSlashes(std::string name) {
  std::replace(name.begin(), name.end(), '/', '-');
  return name;
}

// "GL 228" from "GL 228  Tochter Zion, freue dich": the label without the
// blanks that pad the number.
std::string hymnalAndNumber(std::string_view caption) {
  const std::string label(caption.substr(0, 2));
  return label + " " + std::to_string(songNumberFromCaption(caption));
}

}  // namespace

std::string proposedSaveName(std::string_view caption, bool polyphonic, bool wholeSong, AudioFormat type) {
  const std::string extension(formatExtension(type));
  if (!isAudioFormat(type)) return withoutSlashes((polyphonic ? "p " : "m ") + std::string(caption) + extension);
  std::string title = textFromNinthCharacter(caption);
  const auto end = title.find_last_not_of(' ');
  title.erase(end == std::string::npos ? 0 : end + 1);
  std::string name = title + " (" + hymnalAndNumber(caption) + ")";
  if (wholeSong) name += " – ganzes Lied";
  return withoutSlashes(name + extension);
}

std::optional<Message> typedFileNameProblem(std::string_view name, std::size_t longest) {
  if (name.find('"') != std::string_view::npos) return hinweis(texts::kFileNameQuote);
  if (name.size() > longest) return hinweis(texts::kFileNameTooLong);
  return std::nullopt;
}

}  // namespace korvalin
