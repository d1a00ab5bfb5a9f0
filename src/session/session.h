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
#include "settings/program_data.h"
#include "songdata/catalogue.h"
#include "songdata/song_model.h"
#include "sounds/sound_table.h"

namespace korvalin {

// The files the session reads and writes.
struct SessionFiles {
  std::filesystem::path dataFile;
  std::filesystem::path previewFile;
  std::filesystem::path exportFolder;  // where the save-as dialog starts
  bool makeExportFolder = false;       // made when a save first needs it (installed program)
  std::filesystem::path settingsFile = {};  // Korvalin.pes
};

// One of the four song lists: the two lists of a hymnal are twins.
struct SongListId {
  Hymnal hymnal = Hymnal::Eg;
  SortOrder order = SortOrder::ByNumber;
  friend bool operator==(const SongListId&, const SongListId&) = default;
};

// What the song-setting controls show: slider positions, value label texts and
// which controls are enabled. A build reads the slider positions. The defaults
// are those of no open song: nothing to set, the speed in the middle of its range.
struct SongControls {
  int transposition = 0;
  int speed = kSpeedNeutral;
  int breathPause = 0;
  std::string transpositionText = "0";
  std::string speedText = std::to_string(kSpeedNeutral);
  std::string breathPauseText = "0";
  bool slidersEnabled = false;
  bool breathPauseEnabled = false;
  bool resetEnabled = false;
  friend bool operator==(const SongControls&, const SongControls&) = default;
};

// What a session change touched, for the views to refresh.
enum SessionChange : unsigned {
  HymnalChanged = 1u << 0,
  SortOrderChanged = 1u << 1,
  SelectionChanged = 1u << 2,
  SongChanged = 1u << 3,
  SoundsChanged = 1u << 4,
  SearchChanged = 1u << 5,
};

enum class SoundCommand { Neu, Bearbeiten, Loeschen };

// How a sound command goes on after its checks.
struct SoundCommandStep {
  enum class Next { Nothing, ShowMessage, OpenEditor, AskToDelete };
  Next next = Next::Nothing;
  std::optional<Message> openingMessage;  // a failed opening of the next song, shown first
  Message message;                         // ShowMessage, AskToDelete
  std::string editorMode;                  // OpenEditor: "Neuer" or "Bearbeiten"
  Sound sound;                             // OpenEditor: the sound the editor starts from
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

  // Called after every change with the SessionChange bits it touched.
  void setObserver(std::function<void(unsigned)> observer) { observer_ = std::move(observer); }

  const Catalogue& catalogue() const { return catalogue_; }
  const SessionFiles& files() const { return files_; }
  Hymnal hymnal() const { return gesangbuch_; }
  SortOrder sortOrder() const { return sortierung_; }
  SongListId visibleList() const { return {gesangbuch_, sortierung_}; }
  // The selected row of a list, or -1.
  int selectedRow(SongListId list) const;
  const SongModel& song() const { return song_; }
  const SongControls& controls() const { return controls_; }
  const SoundTable& sounds() const { return sounds_; }
  std::string_view windowTitle() const;
  // The values a build takes from the song-setting sliders and the current sound.
  BuildSettings buildSettings() const;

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

  // Preview.
  void MCI_Stop();
  std::optional<Message> startPreview(MidiArt art);
  bool playSoundTest(SoundtestArt art, int melodyProgram, int accompanimentProgram, int volume);
  PreviewFeedback previewFeedback();

  // Saving: the check before the mode is asked, the preview file built in the
  // chosen mode (returns the proposed file name, with the extension of the
  // type proposed), the file the user chose with the entry of the type list
  // that was chosen (the name's own extension wins), and the end of an
  // audio file's build. `wholeSong` applies to audio files only.
  std::optional<Message> startSave();
  bool savePolyphonic() const { return polyphonSpeichern_; }
  bool saveWholeSong() const { return wholeSong_; }
  // The type proposed in the save-as dialog: the one chosen last.
  AudioFormat saveType() const { return saveType_; }
  std::string prepareSave(bool polyphonic, bool wholeSong = false);
  SaveStep saveAs(const std::filesystem::path& chosen, AudioFormat listType = AudioFormat::Mid);
  SaveStep finishSave(bool written);
  // Without a writer, audio files cannot be built.
  void setAudioWriter(const AudioFileWriter* writer) { audioWriter_ = writer; }

 private:
  void notify(unsigned changes);
  void selectRow(SongListId list, int row);
  void selectTwin(SongListId list, int row);
  void selectByTitle(SongListId list, const std::string& title);
  bool openNextSongIfNone(std::optional<Message>& message);
  std::optional<Message> settingsNotice();
  int& rowOf(SongListId list);
  std::int32_t keyAt(SongListId list, int row) const;
  std::optional<std::pair<SongListId, int>> otherHymnalHit() const;
  std::string selectedText(SongListId list) const;

  Catalogue catalogue_;
  SongSearch search_;
  std::string searchText_;
  SearchQuery query_;
  SessionFiles files_;
  PreviewPlayer& player_;
  Hymnal gesangbuch_ = Hymnal::Eg;
  SortOrder sortierung_ = SortOrder::ByNumber;
  int rowEgNr_ = -1, rowEgAz_ = -1, rowKgNr_ = -1, rowKgAz_ = -1;
  SongModel song_;
  SongControls controls_;
  SoundTable sounds_;
  bool polyphonSpeichern_ = true;
  bool wholeSong_ = false;
  AudioFormat saveType_ = AudioFormat::Mid;
  bool saveBuilt_ = false;
  const AudioFileWriter* audioWriter_ = nullptr;
  std::shared_ptr<AudioWriteResult> audioResult_;  // of the build running or last run
  std::filesystem::path saveTarget_;
  bool settingsWritable_ = true;
  bool settingsNoticeGiven_ = false;
  int previewButton_ = -1;
  bool previewProblemTold_ = false;
  std::function<void(unsigned)> observer_;
};

}  // namespace korvalin
