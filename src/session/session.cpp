#include "session/session.h"

#include <system_error>

#include <cerrno>

#include "midi/preview_file.h"
#include "midi/saved_file.h"
#include "session/file_names.h"
#include "session/settings_file.h"
#include "session/song_opening.h"
#include "songdata/caption.h"
#include "songdata/file_io.h"

namespace korvalin {
namespace {

std::string transpositionText(int n) { return n > 0 ? "+" + std::to_string(n) : std::to_string(n); }

SaveStep saveStep(SaveStep::Next next, std::optional<Message> message = std::nullopt, std::string notice = {}) {
  SaveStep step;
  step.next = next;
  step.message = std::move(message);
  step.notice = std::move(notice);
  return step;
}

bool samePath(const std::filesystem::path& a, const std::filesystem::path& b) {
  std::error_code ec1, ec2;
  const auto ca = std::filesystem::weakly_canonical(a, ec1);
  const auto cb = std::filesystem::weakly_canonical(b, ec2);
  return (ec1 || ec2) ? a == b : ca == cb;
}

}  // namespace

Session::Session(Catalogue catalogue, SessionFiles files, PreviewPlayer& player)
    : catalogue_(std::move(catalogue)), search_(catalogue_), files_(std::move(files)), player_(player) {}

void Session::notify(unsigned changes) {
  if (observer_ && changes != 0) observer_(changes);
}

int& Session::rowOf(SongListId list) {
  if (list.hymnal == Hymnal::Eg) return list.order == SortOrder::ByNumber ? rowEgNr_ : rowEgAz_;
  return list.order == SortOrder::ByNumber ? rowKgNr_ : rowKgAz_;
}

int Session::selectedRow(SongListId list) const { return const_cast<Session*>(this)->rowOf(list); }

std::string Session::selectedText(SongListId list) const {
  const int row = selectedRow(list);
  return row < 0 ? std::string() : catalogue_.list(list.hymnal, list.order).texts[static_cast<std::size_t>(row)];
}

std::string_view Session::windowTitle() const {
  return gesangbuch_ == Hymnal::Eg ? texts::kWindowTitleEg : texts::kWindowTitleKg;
}

BuildSettings Session::buildSettings() const {
  BuildSettings s;
  s.speed = controls_.speed;
  s.transposition = controls_.transposition;
  s.breathPause = controls_.breathPause;
  const Sound& sound = sounds_.current();
  s.melodyProgram = sound.MelodieInstr;
  s.accompanimentProgram = sound.AkkordInstr;
  s.accompanimentVolume = sound.AkkordVol;
  return s;
}

// ---- selection of the song lists

void Session::selectRow(SongListId list, int row) {
  const auto count = static_cast<int>(catalogue_.list(list.hymnal, list.order).size());
  rowOf(list) = (row >= 0 && row < count) ? row : -1;
}

// The twin gets the first entry with the same key; an entry that is no song
// clears the twin's selection; a key the twin lacks leaves it as it was.
void Session::selectTwin(SongListId list, int row) {
  const SongListId twin{list.hymnal,
                        list.order == SortOrder::ByNumber ? SortOrder::Alphabetical : SortOrder::ByNumber};
  const SongList& entries = catalogue_.list(list.hymnal, list.order);
  const std::int32_t key = row >= 0 ? entries.keys[static_cast<std::size_t>(row)] : 0;
  if (key <= 0) {
    rowOf(twin) = -1;
    return;
  }
  const SongList& twinEntries = catalogue_.list(twin.hymnal, twin.order);
  for (std::size_t k = 0; k < twinEntries.size(); ++k) {
    if (twinEntries.keys[k] == key) {
      rowOf(twin) = static_cast<int>(k);
      return;
    }
  }
}

void Session::selectByTitle(SongListId list, const std::string& title) {
  if (title.empty()) return;
  const SongList& entries = catalogue_.list(list.hymnal, list.order);
  for (std::size_t k = 0; k < entries.size(); ++k) {
    if (songFieldFromEntry(entries.texts[k]) == title) {
      rowOf(list) = static_cast<int>(k);
      selectTwin(list, static_cast<int>(k));
      return;
    }
  }
}

// ---- start-up and shut-down

std::optional<Message> Session::restore(const std::optional<ProgramData>& stored) {
  sounds_.Sounds = defaultSounds();
  std::optional<Message> message;
  if (stored) {
    gesangbuch_ = stored->hymnal;
    selectByTitle({Hymnal::Eg, SortOrder::ByNumber}, stored->egSong);
    selectByTitle({Hymnal::Kg, SortOrder::ByNumber}, stored->kgSong);
    sounds_.SoundNr = stored->SoundNr;
    sounds_.Sounds = stored->Sounds;
    saveType_ = formatFromCode(stored->saveType);
    // Only the current hymnal's song is opened, so a failure is told once.
    message = zzLiedLaden();
  }
  sounds_.normaliseSoundNr();
  notify(HymnalChanged | SelectionChanged | SongChanged | SoundsChanged);
  return message;
}

ProgramData Session::programData() const {
  ProgramData data;
  data.hymnal = gesangbuch_;
  data.egSong = songFieldFromEntry(selectedText({Hymnal::Eg, SortOrder::ByNumber}));
  data.kgSong = songFieldFromEntry(selectedText({Hymnal::Kg, SortOrder::ByNumber}));
  data.saveType = formatCode(saveType_);
  data.SoundNr = sounds_.SoundNr;
  data.Sounds = sounds_.Sounds;
  return data;
}

std::optional<Message> Session::restoreSettings() {
  const StoredSettings stored = openSettingsFile(files_.settingsFile);
  // A damaged file that could not be moved aside stays as it is: writing at
  // the end would lose it.
  settingsWritable_ = stored.writable && !(stored.damaged && !stored.keptAs);
  std::optional<Message> opening = restore(stored.data);
  if (!stored.damaged) return opening;
  settingsNoticeGiven_ = true;
  return damagedSettingsMessage(files_.settingsFile, stored.keptAs);
}

void Session::saveSettings() {
  MCI_Stop();
  if (settingsWritable_) writeProgramData(files_.settingsFile, programData());
}

std::optional<Message> Session::settingsNotice() {
  if (settingsWritable_ || settingsNoticeGiven_) return std::nullopt;
  settingsNoticeGiven_ = true;
  return readOnlySettingsMessage(files_.settingsFile);
}

// ---- songs

std::optional<Message> Session::chooseHymnal(Hymnal hymnal) {
  MCI_Stop();
  gesangbuch_ = hymnal;
  notify(HymnalChanged);
  return zzLiedLaden();
}

void Session::chooseSortOrder(SortOrder order) {
  if (order == sortierung_) return;
  sortierung_ = order;
  notify(SortOrderChanged);
}

std::optional<Message> Session::chooseSong(SongListId list, int row) {
  selectRow(list, row);
  selectTwin(list, rowOf(list));
  notify(SelectionChanged);
  return zzLiedLaden();
}

void Session::zzLiedZuruecksetzen() {
  MCI_Stop();
  song_.clear();
  std::error_code ec;
  std::filesystem::remove(files_.previewFile, ec);
  controls_ = SongControls{};
  notify(SongChanged);
}

std::optional<Message> Session::zzLiedLaden() {
  zzLiedZuruecksetzen();
  std::error_code ec;
  if (!std::filesystem::exists(files_.dataFile, ec)) return songReadMessage(SongReadStatus::Missing);
  const SongListId source = visibleList();
  const int row = selectedRow(source);
  if (row < 0) return std::nullopt;
  const SongList& entries = catalogue_.list(source.hymnal, source.order);
  const std::int32_t key = entries.keys[static_cast<std::size_t>(row)];
  if (key == 0) return std::nullopt;
  const SongReadResult read = readCatalogueSong(catalogue_, files_.dataFile, gesangbuch_, key);
  if (read.status != SongReadStatus::Ok) return songReadMessage(read.status);
  song_.open(read.record, captionFromEntry(entries.texts[static_cast<std::size_t>(row)], source.order));
  controls_.transposition = 0;
  controls_.speed = song_.defaultSpeedSlider();
  controls_.breathPause = song_.defaultBreathSlider();
  controls_.transpositionText = "0";
  controls_.speedText = std::to_string(controls_.speed);
  controls_.breathPauseText = std::to_string(controls_.breathPause);
  controls_.slidersEnabled = true;
  controls_.breathPauseEnabled = song_.AtempausenVorhanden;
  controls_.resetEnabled = false;
  notify(SongChanged);
  return std::nullopt;
}

// ---- song settings

void Session::setTransposition(int value) {
  MCI_Stop();
  controls_.transposition = value;
  controls_.transpositionText = transpositionText(value);
  if (song_.isOpen() && song_.LiedEinstellungen.Transponieren != value + 11) {
    song_.LiedEinstellungen.Transponieren = static_cast<std::uint8_t>(value + 11);
    song_.LiedGeaendert = true;
    controls_.resetEnabled = true;
  }
  notify(SongChanged);
}

void Session::setSpeed(int value) {
  MCI_Stop();
  controls_.speed = value;
  controls_.speedText = std::to_string(value);
  if (song_.isOpen() && song_.LiedEinstellungen.Speed != value) {
    song_.LiedEinstellungen.Speed = static_cast<std::uint8_t>(value);
    song_.LiedGeaendert = true;
    controls_.resetEnabled = true;
  }
  notify(SongChanged);
}

void Session::resetSongSettings() {
  if (!song_.isOpen()) return;
  song_.LiedEinstellungen.Speed = static_cast<std::uint8_t>(song_.LiedKopf.Speed);
  song_.LiedEinstellungen.Atempause = static_cast<std::uint8_t>(song_.LiedKopf.Atempause);
  song_.LiedEinstellungen.Transponieren = 11;
  const int speed = song_.defaultSpeedSlider();
  // Moving a slider stops playback.
  if (controls_.transposition != 0 || controls_.speed != speed) MCI_Stop();
  controls_.transposition = 0;
  controls_.speed = speed;
  if (song_.AtempausenVorhanden) controls_.breathPause = song_.defaultBreathSlider();
  controls_.transpositionText = "0";
  controls_.speedText = std::to_string(speed);
  controls_.breathPauseText = std::to_string(controls_.breathPause);
  song_.LiedGeaendert = false;
  controls_.resetEnabled = false;
  notify(SongChanged);
}

// ---- sounds

void Session::chooseSound(int index) {
  if (index >= 1 && index <= sounds_.count()) sounds_.SoundNr = index;
  MCI_Stop();
  notify(SoundsChanged);
}

// With no song open, the sound commands first open the next song of the
// current hymnal's by-number list.
bool Session::openNextSongIfNone(std::optional<Message>& message) {
  if (song_.isOpen()) return true;
  const SongListId list{gesangbuch_, SortOrder::ByNumber};
  const SongList& entries = catalogue_.list(list.hymnal, list.order);
  for (int row = selectedRow(list) + 1; row < static_cast<int>(entries.size()); ++row) {
    if (entries.keys[static_cast<std::size_t>(row)] > 0) {
      message = chooseSong(list, row);
      break;
    }
  }
  return song_.isOpen();
}

SoundCommandStep Session::startSoundCommand(SoundCommand command) {
  MCI_Stop();
  SoundCommandStep step;
  openNextSongIfNone(step.openingMessage);
  auto show = [&step](std::string_view text) {
    step.next = SoundCommandStep::Next::ShowMessage;
    step.message = hinweis(text);
    return step;
  };
  switch (command) {
    case SoundCommand::Neu:
      if (!song_.hasAccompaniment()) return show(texts::kNoAccompaniment);
      step.next = SoundCommandStep::Next::OpenEditor;
      step.editorMode = "Neuer";
      step.sound = sounds_.current();
      return step;
    case SoundCommand::Bearbeiten:
      if (!song_.hasAccompaniment()) return show(texts::kNoAccompaniment);
      if (sounds_.isStandardCurrent()) return show(texts::kStandardSound);
      step.next = SoundCommandStep::Next::OpenEditor;
      step.editorMode = "Bearbeiten";
      step.sound = sounds_.current();
      return step;
    case SoundCommand::Loeschen:
      if (sounds_.isStandardCurrent()) return show(texts::kStandardSound);
      step.next = SoundCommandStep::Next::AskToDelete;
      step.message = deleteSoundQuestion();
      return step;
  }
  return step;
}

std::optional<Message> Session::addSound(const Sound& sound) {
  sounds_.append(sound);
  notify(SoundsChanged);
  return settingsNotice();
}

std::optional<Message> Session::replaceSound(const Sound& sound) {
  sounds_.replaceCurrent(sound);
  notify(SoundsChanged);
  return settingsNotice();
}

std::optional<Message> Session::deleteSound() {
  sounds_.deleteCurrent();
  notify(SoundsChanged);
  return settingsNotice();
}

// ---- preview

void Session::MCI_Stop() {
  player_.stop();
  previewButton_ = -1;
}

std::optional<Message> Session::startPreview(MidiArt art) {
  MCI_Stop();
  if (!song_.isOpen()) return hinweis(texts::kNoSongMarked);
  if (VorspielDateiErstellen(song_, buildSettings(), art, files_.previewFile) != PreviewResult::Written)
    return failure(texts::kVorspielen, texts::kMidiNotBuilt);
  player_.start(files_.previewFile);
  previewButton_ = art == MidiArt::Monophon ? 0 : 1;
  previewProblemTold_ = false;
  // A SoundFont known to be missing is told at once; one still loading, when the window asks next.
  return previewFeedback().message;
}

PreviewFeedback Session::previewFeedback() {
  PreviewFeedback feedback;
  switch (player_.state()) {
    case PreviewState::Idle:
      previewButton_ = -1;
      break;
    case PreviewState::Waiting:
    case PreviewState::Playing:
      feedback.playingButton = previewButton_;
      feedback.running = true;
      break;
    case PreviewState::NoAudioOutput:
      feedback.notice = texts::kNoAudioOutput;
      break;
    case PreviewState::NoSoundFont:
      if (!previewProblemTold_) feedback.message = failure(texts::kVorspielen, texts::kNoSoundFont);
      previewProblemTold_ = true;
      break;
  }
  return feedback;
}

bool Session::playSoundTest(SoundtestArt art, int melodyProgram, int accompanimentProgram, int volume) {
  MCI_Stop();
  BuildSettings settings = buildSettings();
  settings.melodyProgram = melodyProgram;
  settings.accompanimentProgram = accompanimentProgram;
  settings.accompanimentVolume = volume;
  if (VorspielDateiErstellenSoundtest(song_, settings, art, files_.previewFile) != PreviewResult::Written)
    return false;
  player_.start(files_.previewFile);
  return true;
}

// ---- saving

std::optional<Message> Session::startSave() {
  MCI_Stop();
  if (!song_.isOpen()) return hinweis(texts::kNoSongMarked);
  return std::nullopt;
}

std::string Session::prepareSave(bool polyphonic, bool wholeSong) {
  polyphonSpeichern_ = polyphonic;
  wholeSong_ = wholeSong;
  if (files_.makeExportFolder) {
    std::error_code ec;
    std::filesystem::create_directories(files_.exportFolder, ec);
  }
  saveBuilt_ = VorspielDateiErstellen(song_, buildSettings(), polyphonic ? MidiArt::Polyphon : MidiArt::Monophon,
                                      files_.previewFile) == PreviewResult::Written;
  return proposedSaveName(song_.LiedBezeichnung, polyphonic, wholeSong, saveType_);
}

// A name without a file or an existing folder ends saving like a cancel.
SaveStep Session::saveAs(const std::filesystem::path& chosen, AudioFormat listType) {
  std::error_code ec;
  if (chosen.filename().empty() || chosen.parent_path().empty() ||
      !std::filesystem::is_directory(chosen.parent_path(), ec))
    return {};
  files_.exportFolder = chosen.parent_path();
  if (samePath(chosen, files_.previewFile)) return saveStep(SaveStep::Next::AskAgain, hinweis(texts::kPreviewFileName));
  if (auto problem = typedFileNameProblem(chosen.filename().string()))
    return saveStep(SaveStep::Next::AskAgain, std::move(problem));
  saveType_ = saveTypeOf(chosen, listType);
  saveTarget_ = chosen;
  if (!isAudioFormat(saveType_)) {
    if (!saveBuilt_) return saveStep(SaveStep::Next::Stop, failure(texts::kSpeichern, texts::kMidiNotBuilt));
    errno = 0;
    if (!saveMidiFile(files_.previewFile, chosen))
      return saveStep(SaveStep::Next::Stop, saveFailedMessage(texts::kMidiNotBuilt, chosen, errno));
    return saveStep(SaveStep::Next::Done, std::nullopt, savedNotice(chosen));
  }
  // The audio comes from the same build as the preview file; without it there is nothing to render.
  audioResult_ = std::make_shared<AudioWriteResult>();
  if (!saveBuilt_ || !audioWriter_) return finishSave(false);
  if (!audioWriter_->hasSoundFont()) return saveStep(SaveStep::Next::Stop, failure(texts::kSpeichern, texts::kNoSoundFont));
  errno = 0;
  if (!mayReplaceFile(chosen)) {
    *audioResult_ = {AudioWriteResult::Status::WriteFailed, errno};
    return finishSave(false);
  }
  SaveStep build = saveStep(SaveStep::Next::Build);
  build.build = [writer = audioWriter_, song = song_, settings = buildSettings(),
           art = polyphonSpeichern_ ? MidiArt::Polyphon : MidiArt::Monophon, type = saveType_, whole = wholeSong_,
           target = chosen, result = audioResult_] {
            *result = writer->write(song, settings, art, type, whole, target);
            return result->status == AudioWriteResult::Status::Written;
          };
  return build;
}

SaveStep Session::finishSave(bool written) {
  if (written) return saveStep(SaveStep::Next::Done, std::nullopt, savedNotice(saveTarget_));
  const AudioWriteResult result = audioResult_ ? *audioResult_ : AudioWriteResult{};
  switch (result.status) {
    case AudioWriteResult::Status::NoSoundFont:
      return saveStep(SaveStep::Next::Stop, failure(texts::kSpeichern, texts::kNoSoundFont));
    case AudioWriteResult::Status::WriteFailed:
      return saveStep(SaveStep::Next::Stop, saveFailedMessage(texts::kAudioNotBuilt, saveTarget_, result.error));
    case AudioWriteResult::Status::Written:
    case AudioWriteResult::Status::NotBuilt:
      break;
  }
  return saveStep(SaveStep::Next::Stop, failure(texts::kSpeichern, texts::kAudioNotBuilt));
}

}  // namespace korvalin
