#pragma once

#include <string>

#include "phone/share_files.h"

namespace korvalin::phone {

enum class ShareEnd { Expired, Ended };

// What happened on the share, reported from the server's threads.
struct ShareEvent {
  enum class Kind {
    PageOpened,      // the phone opened the song's page
    FileDownloaded,  // a file was sent completely
    Ended,           // the link ended; the port is closed
  };
  Kind kind = Kind::PageOpened;
  std::string caption;                    // of the song, for PageOpened and FileDownloaded
  RingToneType type = RingToneType::Mp3;  // FileDownloaded
  bool sharedSong = true;                 // false: a song chosen under "Weitere Lieder"
  ShareEnd end = ShareEnd::Ended;         // Ended
};

}  // namespace korvalin::phone
