#pragma once

#include <filesystem>
#include <string_view>

namespace korvalin {

// Puts `image` in place of `target` in one step: it is written beside the target
// and renamed over it. False when it could not be written; an existing target is
// then left as it was, and so is a target marked read-only.
bool saveMidiImage(const std::filesystem::path& target, std::string_view image);

// Puts the content of the preview file in place of `target` in one step: the
// new content is written beside the target and renamed over it. False when it
// could not be written; an existing target is then left as it was, and so is a
// target marked read-only. As saveMidiImage, with the preview file's content.
bool saveMidiFile(const std::filesystem::path& previewFile, const std::filesystem::path& target);

}  // namespace korvalin
