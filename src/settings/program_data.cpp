#include "settings/program_data.h"

#include <limits>
#include <utility>

#include "songdata/byte_io.h"
#include "songdata/cp1252.h"
#include "songdata/file_io.h"
#include "songdata/utf8_text.h"

namespace korvalin {
namespace {

// The first of the seven integers after the song fields keeps the file type
// saved last; the other six are written as 0 and skipped.
constexpr int kReservedInts = 6;
constexpr std::size_t kSoundRecordHead = 8;

ByteString signature() {
  ByteString s(1, '\x01');
  s += kSettingsFileName;
  s += '\x02';
  return s;
}

ByteString songField(std::string_view text) {
  ByteString field = utf8ToCp1252(text).substr(0, kSongFieldSize);
  field.resize(kSongFieldSize, ' ');
  return field;
}

bool readSound(ByteReader& in, Sound& sound) {
  std::uint16_t length = 0;
  std::string_view name;
  if (!in.readI16(sound.MelodieInstr) || !in.readI16(sound.AkkordInstr) || !in.readI16(sound.AkkordVol) ||
      !in.readU16(length) || !in.readBytes(length, name))
    return false;
  sound.SoundName = cp1252ToUtf8(name);
  return true;
}

// Programs and the volume are MIDI data bytes.
bool inMidiRange(std::int16_t value) { return value >= 0 && value <= 127; }

bool isUsable(const Sound& sound) {
  return inMidiRange(sound.MelodieInstr) && inMidiRange(sound.AkkordInstr) && inMidiRange(sound.AkkordVol);
}

// Drops the sounds whose values no instrument or volume has; the current
// sound keeps pointing at the same sound, or at none when it was dropped.
// With no usable sound left, the default sounds serve.
void dropDamagedSounds(ProgramData& data) {
  std::vector<Sound> kept{data.Sounds.front()};
  std::int32_t current = data.SoundNr;
  for (std::size_t index = 1; index < data.Sounds.size(); ++index) {
    if (isUsable(data.Sounds[index])) {
      if (data.SoundNr == static_cast<std::int32_t>(index)) current = static_cast<std::int32_t>(kept.size());
      kept.push_back(data.Sounds[index]);
    } else if (data.SoundNr == static_cast<std::int32_t>(index)) {
      current = 0;
    }
  }
  if (kept.size() < 2) {
    data.Sounds = defaultSounds();
    data.SoundNr = 0;
    return;
  }
  data.Sounds = std::move(kept);
  data.SoundNr = current;
}

}  // namespace

std::string songFieldFromEntry(std::string_view entryText) { return utf8Mid(entryText, 8); }

ByteString serializeProgramData(const ProgramData& data) {
  ByteString out;
  appendI32(out, 0);
  out += signature();
  appendI32(out, data.hymnal == Hymnal::Eg ? 0 : 1);
  out += songField(data.egSong);
  out += songField(data.kgSong);
  appendI32(out, data.saveType);
  for (int i = 0; i < kReservedInts; ++i) appendI32(out, 0);
  appendI32(out, data.SoundNr);
  appendI32(out, static_cast<std::int32_t>(data.Sounds.size()) - 1);
  for (const auto& sound : data.Sounds) {
    appendI16(out, sound.MelodieInstr);
    appendI16(out, sound.AkkordInstr);
    appendI16(out, sound.AkkordVol);
    const ByteString name = utf8ToCp1252(sound.SoundName).substr(0, std::numeric_limits<std::uint16_t>::max());
    appendU16(out, static_cast<std::uint16_t>(name.size()));
    out += name;
  }
  putI32At(out, 0, static_cast<std::int32_t>(out.size()));
  return out;
}

std::optional<ProgramData> parseProgramData(std::string_view file) {
  ByteReader in(file);
  std::int32_t length = 0;
  if (!in.readI32(length) || length == 0 || static_cast<std::int64_t>(length) != static_cast<std::int64_t>(file.size()))
    return std::nullopt;
  const ByteString expected = signature();
  std::string_view stored;
  if (!in.readBytes(expected.size(), stored) || stored != expected) return std::nullopt;

  ProgramData data;
  std::int32_t hymnal = 0, last = 0;
  std::string_view eg, kg;
  if (!in.readI32(hymnal) || !in.readBytes(kSongFieldSize, eg) || !in.readBytes(kSongFieldSize, kg) ||
      !in.readI32(data.saveType) || !in.skip(4 * kReservedInts) || !in.readI32(data.SoundNr) || !in.readI32(last))
    return std::nullopt;
  data.hymnal = hymnal == 0 ? Hymnal::Eg : Hymnal::Kg;
  data.egSong = std::string(trimBlanks(cp1252ToUtf8(eg)));
  data.kgSong = std::string(trimBlanks(cp1252ToUtf8(kg)));

  // At least the empty entry 0 and the standard sound; every record takes at least 8 bytes.
  if (last < 1 || static_cast<std::size_t>(last) >= in.remaining() / kSoundRecordHead) return std::nullopt;
  data.Sounds.resize(static_cast<std::size_t>(last) + 1);
  for (auto& sound : data.Sounds)
    if (!readSound(in, sound)) return std::nullopt;
  dropDamagedSounds(data);
  return data;
}

std::optional<ProgramData> readProgramData(const std::filesystem::path& path) {
  const auto content = readWholeFile(path);
  if (!content) return std::nullopt;
  return parseProgramData(*content);
}

bool writeProgramData(const std::filesystem::path& path, const ProgramData& data) {
  if (!mayReplaceFile(path)) return false;
  return writeFileAtomically(path, serializeProgramData(data));
}

}  // namespace korvalin
