#include "phone/qr_code.h"

#include <qrencode.h>

#include <memory>

namespace korvalin::phone {

std::optional<QrMatrix> encodeQr(std::string_view text) {
  const std::string data(text);
  const std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
      QRcode_encodeData(static_cast<int>(data.size()), reinterpret_cast<const unsigned char*>(data.data()), 0,
                        QR_ECLEVEL_M),
      QRcode_free);
  if (!code) return std::nullopt;
  const int inner = code->width;
  const int size = inner + 2 * kQuietZone;
  std::vector<bool> modules(static_cast<std::size_t>(size * size), false);
  for (int y = 0; y < inner; ++y)
    for (int x = 0; x < inner; ++x)
      // Bit 0 of each byte is the module's colour; the other bits say what it is part of.
      modules[static_cast<std::size_t>((y + kQuietZone) * size + x + kQuietZone)] =
          (code->data[y * inner + x] & 1) != 0;
  return QrMatrix(size, std::move(modules));
}

std::string renderHalfBlocks(const QrMatrix& matrix, bool colours) {
  std::string out;
  for (int y = 0; y < matrix.size(); y += 2) {
    if (colours) out += "\x1b[97;40m";
    for (int x = 0; x < matrix.size(); ++x) {
      // Below the last row the quiet zone goes on (light).
      const bool top = !matrix.dark(x, y);
      const bool bottom = y + 1 < matrix.size() ? !matrix.dark(x, y + 1) : false;
      if (top && bottom) out += "█";
      else if (top) out += "▀";
      else if (bottom) out += "▄";
      else out += ' ';
    }
    if (colours) out += "\x1b[0m";
    out += '\n';
  }
  return out;
}

}  // namespace korvalin::phone
