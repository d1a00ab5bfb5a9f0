#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "filetypes/audio_format.h"
#include "midi/midi_builder.h"
#include "session/audio_file_writer.h"
#include "session/messages.h"
#include "session/session_files.h"
#include "songdata/song_model.h"

namespace korvalin {

// The answer to the mode question ("DlgSpeichern").
struct SaveMode {
  MidiArt art = MidiArt::Polyphon;
  bool wholeSong = false;  // audio files: the whole song instead of the ring tone
  friend bool operator==(const SaveMode&, const SaveMode&) = default;
};

enum class SaveState {
  Start,       // nothing asked yet, or the user cancelled
  Mode,        // ask the mode, proposing mode()
  ChooseFile,  // ask the file, proposing proposedName() in folder() as saveType()
  AskAgain,    // tell message(), then ask the file again
  Build,       // run buildTask() off the window's thread, hand its result to finishBuild()
  Done,        // saved: show notice()
  Failed,      // tell message(); saving ended
};

// What the flow reads of the session when it starts.
struct SaveSource {
  const SongModel& song;
  BuildSettings settings;
};

// Saving the open song as a MIDI or audio file, one step per user answer.
// Every step is taken in the state that expects it; in any other it is
// ignored. What it keeps from one saving to the next (the last mode, the type
// and the folder) stays for the next one.
class SaveFlow {
 public:
  // The flow keeps the chosen folder in files.exportFolder.
  explicit SaveFlow(SessionFiles& files) : files_(files) {}

  SaveState state() const { return state_; }
  const std::optional<Message>& message() const { return message_; }
  const std::string& notice() const { return notice_; }
  SaveMode mode() const { return mode_; }
  const std::string& proposedName() const { return proposedName_; }
  const std::filesystem::path& folder() const { return files_.exportFolder; }
  AudioFormat saveType() const { return saveType_; }
  void setSaveType(AudioFormat type) { saveType_ = type; }
  // Without a writer, audio files cannot be built.
  void setAudioWriter(const AudioFileWriter* writer) { writer_ = writer; }

  void start(const SaveSource& source);
  void chooseMode(SaveMode mode);
  // The file the user chose, with the entry of the type list that was
  // chosen; the name's own extension wins.
  void chooseFile(const std::filesystem::path& file, AudioFormat listType);
  // Builds and writes the audio file; uses nothing of the flow, so it may run on another thread.
  std::function<bool()> buildTask() const;
  void finishBuild(bool written);
  void cancel();

 private:
  void fail(Message message);
  void askAgain(Message message);
  void saveMidi();
  void prepareAudio();

  void endBuild(bool written);
  void done();

  SessionFiles& files_;
  const AudioFileWriter* writer_ = nullptr;

  SaveState state_ = SaveState::Start;
  SaveMode mode_;
  AudioFormat saveType_ = AudioFormat::Mid;
  std::optional<SongModel> song_;
  BuildSettings settings_;
  bool previewBuilt_ = false;
  std::string proposedName_;
  std::filesystem::path target_;
  std::optional<Message> message_;
  std::string notice_;
  std::shared_ptr<AudioWriteResult> audioResult_;
};

}  // namespace korvalin
