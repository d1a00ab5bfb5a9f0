#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "songdata/hymnal.h"

namespace korvalin::phone {

// The two ring tones of one song, as the phone gets them.
struct SongFiles {
  std::string caption;  // "EG 316 Lobe den Herren, den mächtigen König der Ehren"
  double seconds = 0;   // the length of the ring tone
  std::string mp3;      // the whole file's bytes
  std::string m4r;
};

// Renders a further song the phone chose ("Weitere Lieder"): the same sound
// as the shared song, transposition 0, the song's own speed. Called on one of
// the server's threads, one song at a time. The core does not render sound
// itself: the command-line tool and the window hand in their renderer.
class SongFileSource {
 public:
  virtual ~SongFileSource() = default;
  virtual std::optional<SongFiles> render(Hymnal hymnal, std::int32_t key) = 0;
};

enum class RingToneType { Mp3, M4r };

}  // namespace korvalin::phone
