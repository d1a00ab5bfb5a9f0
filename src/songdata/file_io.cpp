#include "songdata/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <string>
#include <system_error>

namespace korvalin {
namespace {

// Owns a POSIX file descriptor.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;

  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  // Closes now and reports whether the close succeeded (a delayed write error shows here).
  bool close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

bool writeAll(int fd, std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

std::optional<ByteString> readWholeFile(const std::filesystem::path& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  ByteString content;
  const auto size = std::filesystem::file_size(path, ec);
  if (!ec) content.reserve(static_cast<std::size_t>(size));
  char buffer[65536];
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) content.append(buffer, static_cast<std::size_t>(in.gcount()));
  if (in.bad()) return std::nullopt;
  return content;
}

bool replaceFileContent(const std::filesystem::path& path, std::string_view bytes) {
  std::error_code ec;
  std::filesystem::remove(path, ec);
  FileDescriptor fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
  if (!fd.valid()) return false;
  const bool written = writeAll(fd.get(), bytes);
  return fd.close() && written;
}

bool mayReplaceFile(const std::filesystem::path& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return errno == ENOENT;
  if (!S_ISREG(info.st_mode)) {
    errno = S_ISDIR(info.st_mode) ? EISDIR : EACCES;
    return false;
  }
  if ((info.st_mode & 0222) == 0) {
    errno = EACCES;
    return false;
  }
  FileDescriptor fd(::open(path.c_str(), O_WRONLY | O_CLOEXEC));
  return fd.valid();
}

bool writeFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
  struct stat old {};
  const mode_t mode = ::stat(path.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
  // A short name of its own: the target's name plus a suffix could pass the
  // file system's limit where the target's own name does not.
  std::string temp = (path.parent_path() / ".korvalin-XXXXXX").string();
  FileDescriptor fd(::mkstemp(temp.data()));
  if (!fd.valid()) return false;
  const bool written = writeAll(fd.get(), bytes) && ::fchmod(fd.get(), mode) == 0 && ::fsync(fd.get()) == 0;
  if (!fd.close() || !written || std::rename(temp.c_str(), path.c_str()) != 0) {
    const int error = errno;  // the caller tells the user why
    ::unlink(temp.c_str());
    errno = error;
    return false;
  }
  return true;
}

}  // namespace korvalin
