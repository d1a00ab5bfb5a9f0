#include "session/save_flow.h"

#include <cerrno>
#include <system_error>

#include "midi/preview_file.h"
#include "midi/saved_file.h"
#include "session/file_names.h"
#include "songdata/file_io.h"

namespace korvalin {
namespace {

bool samePath(const std::filesystem::path& a, const std::filesystem::path& b) {
  std::error_code ec1, ec2;
  const auto ca = std::filesystem::weakly_canonical(a, ec1);
  const auto cb = std::filesystem::weakly_canonical(b, ec2);
  return (ec1 || ec2) ? a == b : ca == cb;
}

}  // namespace

void SaveFlow::start(const SaveSource& source) {
  message_.reset();
  notice_.clear();
  if (!source.song.isOpen()) return fail(hinweis(texts::kNoSongMarked));
  song_ = source.song;
  settings_ = source.settings;
  state_ = SaveState::Mode;
}

// The file built here is the one a MIDI file is copied from, and the audio is
// rendered from the same build.
void SaveFlow::chooseMode(SaveMode mode) {
  if (state_ != SaveState::Mode) return;
  mode_ = mode;
  if (files_.makeExportFolder) {
    std::error_code ec;
    std::filesystem::create_directories(files_.exportFolder, ec);
  }
  previewBuilt_ = VorspielDateiErstellen(*song_, settings_, mode.art, files_.previewFile) == PreviewResult::Written;
  proposedName_ = proposedSaveName(song_->LiedBezeichnung, mode.art == MidiArt::Polyphon, mode.wholeSong, saveType_);
  state_ = SaveState::ChooseFile;
}

// A name without a file or folder ends saving like a cancel.
void SaveFlow::chooseFile(const std::filesystem::path& file, AudioFormat listType) {
  if (state_ != SaveState::ChooseFile && state_ != SaveState::AskAgain) return;
  message_.reset();
  if (file.filename().empty() || file.parent_path().empty()) return cancel();
  std::error_code ec;
  if (!std::filesystem::is_directory(file.parent_path(), ec)) return askAgain(missingFolderMessage(file.parent_path()));
  files_.exportFolder = file.parent_path();
  if (samePath(file, files_.previewFile)) return askAgain(hinweis(texts::kPreviewFileName));
  if (auto problem = typedFileNameProblem(file.filename().string())) return askAgain(std::move(*problem));
  saveType_ = saveTypeOf(file, listType);
  target_ = file;
  if (isAudioFormat(saveType_)) prepareAudio();
  else saveMidi();
}

void SaveFlow::saveMidi() {
  if (!previewBuilt_) return fail(failure(texts::kSpeichern, texts::kMidiNotBuilt));
  errno = 0;
  if (!saveMidiFile(files_.previewFile, target_)) return fail(saveFailedMessage(texts::kMidiNotBuilt, target_, errno));
  done();
}

// The audio comes from the same build as the preview file; without it there is nothing to render.
void SaveFlow::prepareAudio() {
  audioResult_ = std::make_shared<AudioWriteResult>();
  if (!previewBuilt_ || !writer_) return endBuild(false);
  if (!writer_->hasSoundFont()) return fail(failure(texts::kSpeichern, texts::kNoSoundFont));
  errno = 0;
  if (!mayReplaceFile(target_)) {
    *audioResult_ = {AudioWriteResult::Status::WriteFailed, errno};
    return endBuild(false);
  }
  state_ = SaveState::Build;
}

std::function<bool()> SaveFlow::buildTask() const {
  if (state_ != SaveState::Build) return [] { return false; };
  return [writer = writer_, song = *song_, settings = settings_, mode = mode_, type = saveType_, target = target_,
          result = audioResult_] {
    *result = writer->write(song, settings, mode.art, type, mode.wholeSong, target);
    return result->status == AudioWriteResult::Status::Written;
  };
}

void SaveFlow::finishBuild(bool written) {
  if (state_ == SaveState::Build) endBuild(written);
}

void SaveFlow::endBuild(bool written) {
  if (written) return done();
  const AudioWriteResult result = audioResult_ ? *audioResult_ : AudioWriteResult{};
  switch (result.status) {
    case AudioWriteResult::Status::NoSoundFont:
      return fail(failure(texts::kSpeichern, texts::kNoSoundFont));
    case AudioWriteResult::Status::WriteFailed:
      return fail(saveFailedMessage(texts::kAudioNotBuilt, target_, result.error));
    case AudioWriteResult::Status::Written:
    case AudioWriteResult::Status::NotBuilt:
      break;
  }
  fail(failure(texts::kSpeichern, texts::kAudioNotBuilt));
}

void SaveFlow::cancel() {
  message_.reset();
  state_ = SaveState::Start;
}

void SaveFlow::done() {
  notice_ = savedNotice(target_);
  state_ = SaveState::Done;
}

void SaveFlow::fail(Message message) {
  message_ = std::move(message);
  state_ = SaveState::Failed;
}

void SaveFlow::askAgain(Message message) {
  message_ = std::move(message);
  state_ = SaveState::AskAgain;
}

}  // namespace korvalin
