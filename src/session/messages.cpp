#include "session/messages.h"

namespace korvalin {

Message hinweis(std::string_view text) { return {std::string(text), std::string(texts::kHinweis)}; }

Message information(std::string_view text) { return {std::string(text), std::string(texts::kInformation)}; }

std::optional<Message> songReadMessage(SongReadStatus status) {
  std::string text(texts::kSongNotOpened);
  switch (status) {
    case SongReadStatus::Ok:
      return std::nullopt;
    case SongReadStatus::Missing:
      break;
    case SongReadStatus::Damaged:
      text += '\n';
      text += texts::kFileDamaged;
      break;
  }
  return Message{text, std::string(texts::kLiedOeffnen)};
}

Message fatalDataFileMessage() {
  return {std::string(texts::kFatalDataFile), std::string(texts::kProgramName), MessageIcon::Critical};
}

Message deleteSoundQuestion() {
  return {std::string(texts::kDeleteSoundQuestion), std::string(texts::kSoundLoeschen), MessageIcon::Question};
}

std::string inOtherHymnal(Hymnal other, std::string_view caption, std::size_t moreHits) {
  std::string line(other == Hymnal::Eg ? texts::kInEg : texts::kInGotteslob);
  line += caption;
  if (moreHits > 0) line += " und " + std::to_string(moreHits) + " weitere";
  return line;
}

}  // namespace korvalin
