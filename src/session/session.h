#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "filetypes/audio_format.h"
#include "midi/midi_builder.h"
#include "search/song_search.h"
#include "session/audio_file_writer.h"
#include "session/messages.h"
#include "session/preview_player.h"
#include "session/save_flow.h"
#include "session/session_files.h"
#include "session/song_browser.h"
#include "session/song_settings.h"
#include "session/sound_library.h"
#include "settings/program_data.h"
#include "songdata/catalogue.h"
#include "songdata/song_model.h"
#include "sounds/sound_table.h"

namespace korvalin {

// What a session change touched, for the views to refresh.
enum SessionChange : unsigned {
  HymnalChanged = 1u << 0,
  SortOrderChanged = 1u << 1,
  SelectionChanged = 1u << 2,
  SongChanged = 1u << 3,
  SoundsChanged = 1u << 4,
  SearchChanged = 1u << 5,
};

// What a character typed into a song list did.
struct TypedStep {
  bool waitForPause = false;       // a number that may go on: ask typingPaused() after the pause
  std::string notice;              // "Kein Lied 999"
  std::optional<Message> message;  // a failed opening of the song
};

// How saving goes on after the user chose a file.
struct SaveStep {
  enum class Next { Stop, AskAgain, Done, Build };
  Next next = Next::Stop;
  std::optional<Message> message;
  std::string notice = {};  // Done: the short line "Gespeichert: NAME in ORDNER"
  // Build: renders and writes the audio file, and takes a moment. It uses
  // nothing of the session, so it may run off the window's thread; its result
  // goes to finishSave().
  std::function<bool()> build;
};

// What the preview buttons and the line under them show while a preview runs.
struct PreviewFeedback {
  int playingButton = -1;          // 0 melody, 1 melody and accompaniment, -1 none
  bool running = false;            // waiting or playing: the window keeps asking
  std::string notice;              // "Keine Tonausgabe gefunden"
  std::optional<Message> message;  // no SoundFont: told once per start
};

// The main window's state and every decision it takes, without any toolkit:
// hymnal, sort order, the selection of the four song lists, the open song and
// its settings, the sounds, preview and saving. Views show what it holds and
// hand every user action to it; it answers with the message to show, if any.
class Session {
 public:
  Session(Catalogue catalogue, SessionFiles files, PreviewPlayer& player);
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // Called after every change with the SessionChange bits it touched.
  void setObserver(std::function<void(unsigned)> observer) { observer_ = std::move(observer); }

  const Catalogue& catalogue() const { return catalogue_; }
  const SessionFiles& files() const { return files_; }
  const SongBrowser& browser() const { return browser_; }
  Hymnal hymnal() const { return browser_.hymnal(); }
  SortOrder sortOrder() const { return browser_.sortOrder(); }
  SongListId visibleList() const { return browser_.visibleList(); }
  // The selected row of a list, or -1.
  int selectedRow(SongListId list) const { return browser_.selectedRow(list); }
  const SongModel& song() const { return song_; }
  SongControls controls() const { return songControls(song_); }
  const SoundTable& sounds() const { return sounds_; }
  std::string_view windowTitle() const;
  // The values a build takes from the open song's settings and the current sound.
  BuildSettings buildSettings() const { return korvalin::buildSettings(song_, song_.LiedEinstellungen, sounds_.current()); }

  // Start-up and shut-down: the last run's choices (or the defaults when
  // there are none), and what the settings file keeps of this run.
  std::optional<Message> restore(const std::optional<ProgramData>& stored);
  ProgramData programData() const;
  // The same with the settings file of SessionFiles: a damaged file is kept
  // aside and told once; a file that cannot be written is told at the first
  // change of the sounds. saveSettings() stops playback and writes the file.
  std::optional<Message> restoreSettings();
  void saveSettings();

  // Songs. chooseSong is a user's choice of an entry, also of the one already
  // selected: it selects the twin entry and opens the song.
  std::optional<Message> chooseHymnal(Hymnal hymnal);
  void chooseSortOrder(SortOrder order);
  std::optional<Message> chooseSong(SongListId list, int row);
  std::optional<Message> zzLiedLaden();
  void zzLiedZuruecksetzen();
  // A character typed into a song list at `nowMs` (any steady clock's
  // milliseconds), and the pause after the last one: digits choose the song
  // of that number, letters in the alphabetical list the first title that
  // starts with them.
  TypedStep typeIntoList(SongListId list, std::string_view character, std::int64_t nowMs);
  TypedStep typingPaused();

  // Search as you type (session_search.cpp): the typed text filters the
  // lists of both hymnals by number or by words of the songs' captions; the
  // lists keep their order.
  void setSearchText(std::string_view text);
  const std::string& searchText() const { return searchText_; }
  bool rowShown(SongListId list, int row) const;
  // When the visible list has no hit but the other hymnal has: the line that
  // names its first hit ("Im Gotteslob: GL 416 Was Gott tut, das ist
  // wohlgetan"); otherwise empty. Choosing it switches the hymnal and opens
  // that song.
  std::string otherHymnalLine() const;
  std::optional<Message> chooseOtherHymnalHit();
  // Enter in the search field: the first hit of the visible list, else the
  // other hymnal's line.
  std::optional<Message> chooseFirstHit();
  // Down in the search field: the row the list's cursor goes to, the
  // selected one when it is a hit, else the first hit; -1 without hits.
  int rowForEnteringList() const;
  // The other number of a song of both hymnals: "Im Gotteslob: GL 392"; empty for other rows.
  std::string otherNumberText(SongListId list, int row) const;

  // Song settings.
  void setTransposition(int value);
  void setSpeed(int value);
  void resetSongSettings();

  // Sounds.
  void chooseSound(int index);
  SoundCommandStep startSoundCommand(SoundCommand command);
  // What they return: a settings file that cannot keep the change, told once.
  std::optional<Message> addSound(const Sound& sound);
  std::optional<Message> replaceSound(const Sound& sound);
  std::optional<Message> deleteSound();
  // The sound the editor returned, added or replacing the current one as its mode says.
  std::optional<Message> soundEdited(SoundEditorMode mode, const Sound& sound);

  // Preview.
  void MCI_Stop();
  std::optional<Message> startPreview(MidiArt art);
  bool playSoundTest(SoundtestArt art, int melodyProgram, int accompanimentProgram, int volume);
  // The sound editor's test buttons: what to tell when the test cannot be played.
  std::optional<Message> startSoundTest(SoundtestArt art, int melodyProgram, int accompanimentProgram, int volume);
  PreviewFeedback previewFeedback();

  // Saving: the flow the window walks through (save_flow.h). startSave()
  // stops playback and starts it on the open song; its failure is returned.
  SaveFlow& saveFlow() { return save_; }
  std::optional<Message> startSave();
  bool savePolyphonic() const { return save_.mode().art == MidiArt::Polyphon; }
  bool saveWholeSong() const { return save_.mode().wholeSong; }
  // The type proposed in the save-as dialog: the one chosen last.
  AudioFormat saveType() const { return save_.saveType(); }
  // The flow's steps as single calls: the mode (starting the flow when it
  // waits for no mode; returns the proposed file name), the chosen file and
  // the end of an audio file's build. `wholeSong` applies to audio files only.
  std::string prepareSave(bool polyphonic, bool wholeSong = false);
  SaveStep saveAs(const std::filesystem::path& chosen, AudioFormat listType = AudioFormat::Mid);
  SaveStep finishSave(bool written);
  // Without a writer, audio files cannot be built.
  void setAudioWriter(const AudioFileWriter* writer) { save_.setAudioWriter(writer); }

 private:
  void notify(unsigned changes);
  bool openNextSongIfNone(std::optional<Message>& message);
  TypedStep typedStep(SongListId list, const TypedLookup& found);
  std::optional<Message> settingsNotice();
  std::optional<std::pair<SongListId, int>> otherHymnalHit() const;

  Catalogue catalogue_;
  SongSearch search_;
  SongBrowser browser_{catalogue_};
  std::string searchText_;
  SearchQuery query_;
  SessionFiles files_;
  PreviewPlayer& player_;
  SongModel song_;
  SoundTable sounds_;
  SaveFlow save_{files_};
  bool settingsWritable_ = true;
  bool settingsNoticeGiven_ = false;
  int previewButton_ = -1;
  bool previewProblemTold_ = false;
  std::function<void(unsigned)> observer_;
};

}  // namespace korvalin
