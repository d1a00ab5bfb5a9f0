#include "midi/preview_file.h"

#include "songdata/caption.h"
#include "songdata/file_io.h"

namespace korvalin {
namespace {

PreviewResult writeImage(const std::optional<ByteString>& image, const std::filesystem::path& path) {
  if (!image || image->size() < kMinImageSize) return PreviewResult::NoImage;
  return replaceFileContent(path, *image) ? PreviewResult::Written : PreviewResult::WriteFailed;
}

}  // namespace

std::string composeCopyright(std::string_view caption) {
  // A Gotteslob song's number is its number there: "EG Nr. 228" would name another song.
  const bool gotteslob = caption.starts_with("GL") || caption.starts_with("KG");
  return std::string(gotteslob ? "GL Nr. " : "EG Nr. ") + std::to_string(songNumberFromCaption(caption)) + "  /  " +
         std::string(kMakerWebAddress);
}

PreviewResult VorspielDateiErstellen(const SongModel& song, const BuildSettings& settings, MidiArt art,
                                     const std::filesystem::path& path) {
  return writeImage(zMidiDatenErmitteln(song, settings, composeCopyright(song.LiedBezeichnung), art), path);
}

PreviewResult VorspielDateiErstellenSoundtest(const SongModel& song, const BuildSettings& settings,
                                              SoundtestArt art, const std::filesystem::path& path) {
  return writeImage(zMidiDatenErmittelnSoundtest(song, settings, art), path);
}

}  // namespace korvalin
