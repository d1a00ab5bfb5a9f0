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
  // The song number as a number-to-text conversion writes it: a leading blank for the sign.
  return "EG Nr. " + std::to_string(songNumberFromCaption(caption)) + "  /  " + std::string(kMakerWebAddress);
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
