#pragma once

#include <optional>
#include <string_view>

#include "session/messages.h"
#include "songdata/song_model.h"
#include "sounds/sound_table.h"

namespace korvalin {

enum class SoundCommand { Neu, Bearbeiten, Loeschen };

// How the sound editor opens ("Neuer" or "Bearbeiten" in its caption's logic).
enum class SoundEditorMode { Neuer, Bearbeiten };
std::string_view soundEditorArt(SoundEditorMode mode);

// The sound a new one starts from: church organ on both sides at volume 100.
Sound newSoundDefaults();

// How a sound command goes on after its checks.
struct SoundCommandStep {
  enum class Next { Nothing, ShowMessage, OpenEditor, AskToDelete };
  Next next = Next::Nothing;
  std::optional<Message> openingMessage;  // a failed opening of the next song, shown first
  Message message;                         // ShowMessage, AskToDelete
  SoundEditorMode editorMode = SoundEditorMode::Neuer;  // OpenEditor
  Sound sound;                             // OpenEditor: the sound the editor starts from
};

// The checks of a command on the open song and the sounds: new and edited
// sounds need an accompaniment, the standard sound is neither edited nor
// deleted, and deleting is asked first.
SoundCommandStep soundCommandStep(SoundCommand command, const SongModel& song, const SoundTable& sounds);

// The editor's answer: a new sound is appended and becomes current, an edited
// one replaces the current sound.
void takeEditedSound(SoundTable& sounds, SoundEditorMode mode, const Sound& sound);

}  // namespace korvalin
