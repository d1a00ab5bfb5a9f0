#pragma once

#include <filesystem>
#include <string_view>

#include "songdata/byte_string.h"

namespace korvalin::test {

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path file(std::string_view name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

void writeBytes(const std::filesystem::path& path, std::string_view bytes);
ByteString readBytes(const std::filesystem::path& path);

}  // namespace korvalin::test
