#include "session/session.h"


#include "midi/preview_file.h"
#include "session/settings_file.h"
#include "session/song_opening.h"
#include "songdata/caption.h"
#include "songdata/file_io.h"

namespace korvalin {
namespace {

SaveStep saveStep(const SaveFlow& flow) {
  SaveStep step;
  step.message = flow.message();
  switch (flow.state()) {
    case SaveState::AskAgain: step.next = SaveStep::Next::AskAgain; break;
    case SaveState::Build: step.next = SaveStep::Next::Build; step.build = flow.buildTask(); break;
    case SaveState::Done: step.next = SaveStep::Next::Done; step.notice = flow.notice(); break;
    case SaveState::Start:
    case SaveState::Mode:
    case SaveState::ChooseFile:
    case SaveState::Failed: step.next = SaveStep::Next::Stop; break;
  }
  return step;
}

}  // namespace

Session::Session(Catalogue catalogue, SessionFiles files, PreviewPlayer& player)
    : catalogue_(std::move(catalogue)), search_(catalogue_), files_(std::move(files)), player_(player) {}

void Session::notify(unsigned changes) {
  if (observer_ && changes != 0) observer_(changes);
}

std::string_view Session::windowTitle() const {
  return hymnal() == Hymnal::Eg ? texts::kWindowTitleEg : texts::kWindowTitleKg;
}

// ---- start-up and shut-down

std::optional<Message> Session::restore(const std::optional<ProgramData>& stored) {
  sounds_.Sounds = defaultSounds();
  std::optional<Message> message;
  if (stored) {
    browser_.setHymnal(stored->hymnal);
    browser_.selectByTitle({Hymnal::Eg, SortOrder::ByNumber}, stored->egSong);
    browser_.selectByTitle({Hymnal::Kg, SortOrder::ByNumber}, stored->kgSong);
    sounds_.SoundNr = stored->SoundNr;
    sounds_.Sounds = stored->Sounds;
    save_.setSaveType(formatFromCode(stored->saveType));
    // Only the current hymnal's song is opened, so a failure is told once.
    message = zzLiedLaden();
  }
  sounds_.normaliseSoundNr();
  notify(HymnalChanged | SelectionChanged | SongChanged | SoundsChanged);
  return message;
}

ProgramData Session::programData() const {
  ProgramData data;
  data.hymnal = hymnal();
  data.egSong = songFieldFromEntry(browser_.selectedText({Hymnal::Eg, SortOrder::ByNumber}));
  data.kgSong = songFieldFromEntry(browser_.selectedText({Hymnal::Kg, SortOrder::ByNumber}));
  data.saveType = formatCode(save_.saveType());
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
  browser_.setHymnal(hymnal);
  notify(HymnalChanged);
  return zzLiedLaden();
}

void Session::chooseSortOrder(SortOrder order) {
  if (browser_.setSortOrder(order)) notify(SortOrderChanged);
}

std::optional<Message> Session::chooseSong(SongListId list, int row) {
  browser_.select(list, row);
  notify(SelectionChanged);
  return zzLiedLaden();
}

TypedStep Session::typeIntoList(SongListId list, std::string_view character, std::int64_t nowMs) {
  return typedStep(list, browser_.typeIntoList(list, character, nowMs));
}

TypedStep Session::typingPaused() {
  const auto list = browser_.typedList();
  return list ? typedStep(*list, browser_.typingPaused()) : TypedStep{};
}

TypedStep Session::typedStep(SongListId list, const TypedLookup& found) {
  TypedStep step;
  switch (found.next) {
    case TypedLookup::Next::Open:
      step.message = chooseSong(list, found.row);
      break;
    case TypedLookup::Next::WaitForPause:
      step.waitForPause = true;
      break;
    case TypedLookup::Next::NoSong:
      step.notice = found.hint;
      break;
    case TypedLookup::Next::Nothing:
      break;
  }
  return step;
}

void Session::zzLiedZuruecksetzen() {
  MCI_Stop();
  song_.clear();
  std::error_code ec;
  std::filesystem::remove(files_.previewFile, ec);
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
  const SongReadResult read = readCatalogueSong(catalogue_, files_.dataFile, hymnal(), key);
  if (read.status != SongReadStatus::Ok) return songReadMessage(read.status);
  song_.open(read.record, captionFromEntry(entries.texts[static_cast<std::size_t>(row)], source.order));
  notify(SongChanged);
  return std::nullopt;
}

// ---- song settings

void Session::setTransposition(int value) {
  MCI_Stop();
  korvalin::setTransposition(song_, value);
  notify(SongChanged);
}

void Session::setSpeed(int value) {
  MCI_Stop();
  korvalin::setSpeed(song_, value);
  notify(SongChanged);
}

void Session::resetSongSettings() {
  if (!song_.isOpen()) return;
  // Moving a slider stops playback.
  const SongControls before = controls();
  korvalin::resetSongSettings(song_);
  const SongControls after = controls();
  if (before.transposition != after.transposition || before.speed != after.speed) MCI_Stop();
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
  const SongListId list{hymnal(), SortOrder::ByNumber};
  if (const int row = browser_.nextSongRow(list); row >= 0) message = chooseSong(list, row);
  return song_.isOpen();
}

SoundCommandStep Session::startSoundCommand(SoundCommand command) {
  MCI_Stop();
  std::optional<Message> opening;
  openNextSongIfNone(opening);
  SoundCommandStep step = soundCommandStep(command, song_, sounds_);
  step.openingMessage = std::move(opening);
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

std::optional<Message> Session::soundEdited(SoundEditorMode mode, const Sound& sound) {
  takeEditedSound(sounds_, mode, sound);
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
    return midiNotBuiltForPreview();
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

std::optional<Message> Session::startSoundTest(SoundtestArt art, int melodyProgram, int accompanimentProgram,
                                               int volume) {
  if (playSoundTest(art, melodyProgram, accompanimentProgram, volume)) return std::nullopt;
  return midiNotBuiltForPreview();
}

// ---- saving

std::optional<Message> Session::startSave() {
  MCI_Stop();
  save_.start({song_, buildSettings()});
  return save_.message();
}

std::string Session::prepareSave(bool polyphonic, bool wholeSong) {
  if (save_.state() != SaveState::Mode) save_.start({song_, buildSettings()});
  save_.chooseMode({polyphonic ? MidiArt::Polyphon : MidiArt::Monophon, wholeSong});
  return save_.proposedName();
}

SaveStep Session::saveAs(const std::filesystem::path& chosen, AudioFormat listType) {
  save_.chooseFile(chosen, listType);
  return saveStep(save_);
}

SaveStep Session::finishSave(bool written) {
  save_.finishBuild(written);
  return saveStep(save_);
}

}  // namespace korvalin
