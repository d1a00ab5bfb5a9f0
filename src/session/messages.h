#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "songdata/hymnal.h"
#include "songdata/song_record.h"

namespace korvalin {

enum class MessageIcon { Information, Question, Critical };

// A message for the user: the window shows it in a message box, the
// command-line tool prints its text.
struct Message {
  std::string text;
  std::string title;
  MessageIcon icon = MessageIcon::Information;
  friend bool operator==(const Message&, const Message&) = default;
};

// The program's own texts, all in one place.
namespace texts {

inline constexpr std::string_view kHinweis = "Hinweis";
inline constexpr std::string_view kLiedOeffnen = "Lied öffnen";
inline constexpr std::string_view kSoundLoeschen = "Sound löschen";
inline constexpr std::string_view kProgramName = "Korvalin";

inline constexpr std::string_view kDataFileUnusable =
    "Die für das Programm erforderliche Datendatei ist nicht vorhanden oder beschädigt!";
inline constexpr std::string_view kFatalDataFile =
    "Die für das Programm erforderliche Datendatei \n"
    "ist nicht vorhanden oder beschädigt!\n"
    "\n"
    "Sie können das Problem durch eine \n"
    "Neuinstallation des Programms beheben.";
inline constexpr std::string_view kSongNotOpened = "Das ausgewählte Lied konnte nicht geöffnet werden!";
inline constexpr std::string_view kFileDamaged = "Die Datei ist beschädigt.";
inline constexpr std::string_view kMidiNotBuilt = "Die MIDI-Datei konnte nicht erstellt werden!";
inline constexpr std::string_view kAudioNotBuilt = "Die Audiodatei konnte nicht erstellt werden!";
inline constexpr std::string_view kNoSongMarked = "Sie müssen erst ein Lied in der Liste markieren!";
inline constexpr std::string_view kPreviewFileName = "Dieser Dateiname kann nicht verwendet werden!";
inline constexpr std::string_view kNoAccompaniment =
    "Das momentan angezeigte Lied hat keine Begleitung!\n\n"
    "Zeigen Sie zuerst ein Lied mit Begleitung an\n"
    "und rufen Sie dann die Funktion erneut auf.";
inline constexpr std::string_view kStandardSound =
    "Der Standard-Sound \"Kirchenorgel\"\n"
    "kann nicht verändert oder gelöscht werden!";
inline constexpr std::string_view kDeleteSoundQuestion = "Soll der markierte Sound wirklich gelöscht werden?";

inline constexpr std::string_view kSearchPlaceholder = "Nummer oder Liedanfang";
inline constexpr std::string_view kInEg = "Im Evangelischen Gesangbuch: ";
inline constexpr std::string_view kInGotteslob = "Im Gotteslob: ";
inline constexpr std::string_view kNoSongFound = "Kein Lied gefunden.";

inline constexpr std::string_view kWindowTitleEg = " Korvalin  [Evangelisches Gesangbuch]";
inline constexpr std::string_view kWindowTitleKg = " Korvalin  [Katholisches Gesangbuch 'Gotteslob']";

// Titles of the messages after a failed action: what the user was doing.
inline constexpr std::string_view kSpeichern = "Speichern";
inline constexpr std::string_view kVorspielen = "Vorspielen";
inline constexpr std::string_view kEinstellungen = "Einstellungen";

inline constexpr std::string_view kNoSoundFont =
    "Es wurde kein General-MIDI-SoundFont gefunden.\n"
    "Ohne ihn kann Korvalin weder vorspielen noch Audiodateien erstellen.\n\n"
    "Das Paket „fluid-soundfont-gm“ bringt einen mit:\n"
    "sudo apt install fluid-soundfont-gm";
inline constexpr std::string_view kNoAudioOutput = "Keine Tonausgabe gefunden";
inline constexpr std::string_view kFileNameQuote =
    "Der Dateiname darf kein Anführungszeichen (\") enthalten.\n"
    "Bitte geben Sie einen anderen Namen ein.";
inline constexpr std::string_view kFileNameTooLong =
    "Der Dateiname ist zu lang.\n"
    "Bitte geben Sie einen kürzeren Namen ein.";
inline constexpr std::string_view kLinkNotOpened = "Die Adresse konnte nicht geöffnet werden:";
inline constexpr std::string_view kNoBrowser =
    "Es ist kein Webbrowser oder E-Mail-Programm eingerichtet, das sie öffnen kann.";
inline constexpr std::string_view kAdresseOeffnen = "Adresse öffnen";

}  // namespace texts

Message hinweis(std::string_view text);
// A failed action, titled with what the user was doing ("Speichern" ...).
Message failure(std::string_view title, std::string_view text);
// What the user is told when a song cannot be read; nothing for a song that was read.
std::optional<Message> songReadMessage(SongReadStatus status);
Message fatalDataFileMessage();
Message deleteSoundQuestion();
// A preview or sound test whose MIDI file could not be built.
Message midiNotBuiltForPreview();
// Where a song stands in the other hymnal: "Im Gotteslob: GL 416 Was Gott tut,
// das ist wohlgetan", with " und 2 weitere" for more hits.
std::string inOtherHymnal(Hymnal other, std::string_view caption, std::size_t moreHits = 0);

// The reason the system gave for a failed write, in German ("Keine
// Schreibberechtigung", "Der Datenträger ist voll" ...).
std::string systemReason(int error);
// A failed save: the written text, then the folder and the system's reason
// when it is known (`error` 0: unknown).
Message saveFailedMessage(std::string_view text, const std::filesystem::path& target, int error);
// A chosen file whose folder does not exist: "Der Ordner „/x“ ist nicht vorhanden. ..."
Message missingFolderMessage(const std::filesystem::path& folder);
// The short line after a save: "Gespeichert: NAME in ORDNER".
std::string savedNotice(const std::filesystem::path& target);
// The hint for a typed number that no song has: "Kein Lied 999".
std::string noSongNumbered(std::string_view typed);
// The settings file: a damaged one that was moved aside (or could not be),
// and one that keeps no change.
Message damagedSettingsMessage(const std::filesystem::path& file, const std::optional<std::filesystem::path>& keptAs);
Message readOnlySettingsMessage(const std::filesystem::path& file);
// An address of the information page that no program opened.
Message addressNotOpenedMessage(std::string_view address);

}  // namespace korvalin
