#include "phone/phone_texts.h"

#include "phone/share_event.h"

namespace korvalin::phone {

std::string eventText(const ShareEvent& event) {
  switch (event.kind) {
    case ShareEvent::Kind::PageOpened: return std::string(texts::kPageOpened);
    case ShareEvent::Kind::FileDownloaded: {
      std::string text(event.type == RingToneType::M4r ? texts::kIPhoneDownloaded : texts::kMp3Downloaded);
      if (!event.sharedSong) text += ": „" + event.caption + "“";
      return text;
    }
    case ShareEvent::Kind::Ended: return std::string(event.end == ShareEnd::Expired ? texts::kExpired : texts::kEnded);
  }
  return {};
}

std::string notStartedText(std::string_view address) {
  std::string text(texts::kNotStarted);
  text.replace(text.find("%1"), 2, address);
  return text;
}

}  // namespace korvalin::phone
