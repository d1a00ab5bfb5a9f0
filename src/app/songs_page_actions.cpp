#include "app/songs_page_actions.h"

#include "app/songs_page.h"

namespace korvalin {

const std::vector<SongsPageAction>& songsPageActions() {
  using P = pictures::Picture;
  static const std::vector<SongsPageAction> actions{
      {"BefStart", 0, ActionPlace::Button, P::StartMelodie, "Melodie vorspielen", "Melodie vorspielen",
       {QKeySequence(Qt::Key_F5), QKeySequence(Qt::CTRL | Qt::Key_P)}, "F5 oder Strg+P", &SongsPage::startMelody,
       nullptr},
      {"BefStart", 1, ActionPlace::Button, P::StartAlles, "Melodie und Begleitung vorspielen",
       "Melodie und Begleitung vorspielen", {QKeySequence(Qt::SHIFT | Qt::Key_F5)}, "Umschalt+F5",
       &SongsPage::startMelodyAndAccompaniment, nullptr},
      // Esc stops playback on every page; the window takes it.
      {"BefStop", -1, ActionPlace::Button, P::Stop, "Vorspielen beenden", "Stopp", {}, "Esc",
       &SongsPage::stopPreview, nullptr},
      {"BefSpeichern", -1, ActionPlace::Button, P::Speichern,
       "Gesangbuchlied als MIDI- oder Audiodatei speichern unter...", "Speichern",
       {QKeySequence(Qt::CTRL | Qt::Key_S)}, "Strg+S", &SongsPage::befSpeichernClicked, nullptr},
      {"LiedReset", -1, ActionPlace::SongToolbar, P::LiedReset, "Einstellungen zum Lied zurücksetzen",
       "Lied zurücksetzen", {QKeySequence(Qt::CTRL | Qt::Key_R)}, "Strg+R", &SongsPage::resetSong,
       [](const Session& session) { return session.controls().resetEnabled; }},
      {"Neu", -1, ActionPlace::SoundToolbar, P::SoundNeu, "Neuen Sound erstellen...", "Neuer Sound",
       {QKeySequence(Qt::Key_Insert)}, "Einfg", &SongsPage::newSound, nullptr},
      {"Bearbeiten", -1, ActionPlace::SoundToolbar, P::SoundBearbeiten, "Markierten Sound bearbeiten...",
       "Sound bearbeiten", {QKeySequence(Qt::Key_F2)}, "F2", &SongsPage::editSound, nullptr},
      {"Löschen", -1, ActionPlace::SoundToolbar, P::SoundLoeschen, "Markierten Sound löschen", "Sound löschen",
       {QKeySequence(Qt::Key_Delete)}, "Entf", &SongsPage::deleteSound, nullptr},
  };
  return actions;
}

}  // namespace korvalin
