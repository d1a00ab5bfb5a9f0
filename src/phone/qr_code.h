#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvalin::phone {

// The modules of a QR code, the quiet zone of 4 light modules on every side
// included: `dark(x, y)` for 0 <= x, y < size.
class QrMatrix {
 public:
  QrMatrix() = default;
  QrMatrix(int size, std::vector<bool> modules) : size_(size), modules_(std::move(modules)) {}
  int size() const { return size_; }
  bool dark(int x, int y) const {
    return x >= 0 && y >= 0 && x < size_ && y < size_ && modules_[static_cast<std::size_t>(y * size_ + x)];
  }

 private:
  int size_ = 0;
  std::vector<bool> modules_;
};

inline constexpr int kQuietZone = 4;

// The QR code of `text` (error correction level M, the smallest version that
// holds it). Nothing when the text does not fit into a QR code.
std::optional<QrMatrix> encodeQr(std::string_view text);

// The code for a terminal: each character shows two rows of modules with the
// half blocks "▀", "▄", "█" and a blank. Light modules are drawn, dark ones
// left blank, so that the code reads right on the dark background of most
// terminals; `colours` adds the escape codes for white on black, which make it
// read right on a light background too.
std::string renderHalfBlocks(const QrMatrix& matrix, bool colours = false);

}  // namespace korvalin::phone
