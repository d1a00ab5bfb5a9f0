#include "session/messages.h"

#include <cerrno>

namespace korvalin {

Message hinweis(std::string_view text) { return {std::string(text), std::string(texts::kHinweis)}; }

Message failure(std::string_view title, std::string_view text) { return {std::string(text), std::string(title)}; }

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

std::string systemReason(int error) {
  switch (error) {
    case EACCES:
    case EPERM:
      return "Keine Schreibberechtigung";
    case EROFS:
      return "Der Datenträger ist schreibgeschützt";
    case ENOSPC:
    case EDQUOT:
      return "Der Datenträger ist voll";
    case ENAMETOOLONG:
      return "Der Dateiname ist zu lang";
    case ENOENT:
    case ENOTDIR:
      return "Der Ordner ist nicht vorhanden";
    case EISDIR:
      return "Dort liegt ein Ordner dieses Namens";
    default:
      return "Systemfehler " + std::to_string(error);
  }
}

Message saveFailedMessage(std::string_view text, const std::filesystem::path& target, int error) {
  std::string full(text);
  full += "\n\nOrdner: " + target.parent_path().string();
  if (error != 0) full += "\nGrund: " + systemReason(error);
  return failure(texts::kSpeichern, full);
}

std::string savedNotice(const std::filesystem::path& target) {
  return "Gespeichert: " + target.filename().string() + " in " + target.parent_path().string();
}

Message midiNotBuiltForPreview() { return failure(texts::kVorspielen, texts::kMidiNotBuilt); }

Message missingFolderMessage(const std::filesystem::path& folder) {
  return hinweis("Der Ordner „" + folder.string() + "“ ist nicht vorhanden.\nWählen Sie einen vorhandenen Ordner.");
}

Message addressNotOpenedMessage(std::string_view address) {
  return failure(texts::kAdresseOeffnen, std::string(texts::kLinkNotOpened) + "\n" + std::string(address) + "\n\n" +
                                             std::string(texts::kNoBrowser));
}

std::string noSongNumbered(std::string_view typed) { return "Kein Lied " + std::string(typed); }

Message damagedSettingsMessage(const std::filesystem::path& file, const std::optional<std::filesystem::path>& keptAs) {
  std::string text = "Die Einstellungsdatei\n" + file.string() +
                     "\nist beschädigt und konnte nicht gelesen werden.\n"
                     "Korvalin beginnt mit den Standard-Sounds.";
  if (keptAs)
    text += "\n\nDie beschädigte Datei wurde aufbewahrt als:\n" + keptAs->string();
  else
    text += "\n\nDie beschädigte Datei konnte nicht beiseitegelegt werden.";
  return failure(texts::kEinstellungen, text);
}

Message readOnlySettingsMessage(const std::filesystem::path& file) {
  return failure(texts::kEinstellungen,
                 "Die Einstellungsdatei\n" + file.string() +
                     "\nkann nicht geschrieben werden.\n"
                     "Änderungen an den Sounds und die zuletzt gewählten Lieder werden nicht gespeichert.");
}

std::string inOtherHymnal(Hymnal other, std::string_view caption, std::size_t moreHits) {
  std::string line(other == Hymnal::Eg ? texts::kInEg : texts::kInGotteslob);
  line += caption;
  if (moreHits > 0) line += " und " + std::to_string(moreHits) + " weitere";
  return line;
}

}  // namespace korvalin
