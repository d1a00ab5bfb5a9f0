#include "session/sound_library.h"

namespace korvalin {
namespace {

constexpr int kNewSoundProgram = 19;  // church organ on both sides
constexpr int kNewSoundVolume = 100;

SoundCommandStep show(std::string_view text) {
  SoundCommandStep step;
  step.next = SoundCommandStep::Next::ShowMessage;
  step.message = hinweis(text);
  return step;
}

SoundCommandStep openEditor(SoundEditorMode mode, const Sound& sound) {
  SoundCommandStep step;
  step.next = SoundCommandStep::Next::OpenEditor;
  step.editorMode = mode;
  step.sound = sound;
  return step;
}

}  // namespace

std::string_view soundEditorArt(SoundEditorMode mode) {
  return mode == SoundEditorMode::Bearbeiten ? "Bearbeiten" : "Neuer";
}

Sound newSoundDefaults() {
  Sound sound;
  sound.MelodieInstr = kNewSoundProgram;
  sound.AkkordInstr = kNewSoundProgram;
  sound.AkkordVol = kNewSoundVolume;
  return sound;
}

SoundCommandStep soundCommandStep(SoundCommand command, const SongModel& song, const SoundTable& sounds) {
  switch (command) {
    case SoundCommand::Neu:
      if (!song.hasAccompaniment()) return show(texts::kNoAccompaniment);
      return openEditor(SoundEditorMode::Neuer, newSoundDefaults());
    case SoundCommand::Bearbeiten:
      if (!song.hasAccompaniment()) return show(texts::kNoAccompaniment);
      if (sounds.isStandardCurrent()) return show(texts::kStandardSound);
      return openEditor(SoundEditorMode::Bearbeiten, sounds.current());
    case SoundCommand::Loeschen: {
      if (sounds.isStandardCurrent()) return show(texts::kStandardSound);
      SoundCommandStep step;
      step.next = SoundCommandStep::Next::AskToDelete;
      step.message = deleteSoundQuestion();
      return step;
    }
  }
  return {};
}

void takeEditedSound(SoundTable& sounds, SoundEditorMode mode, const Sound& sound) {
  if (mode == SoundEditorMode::Neuer) sounds.append(sound);
  else sounds.replaceCurrent(sound);
}

}  // namespace korvalin
