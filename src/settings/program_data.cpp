#include "settings/program_data.h"

#include <limits>

#include "songdata/byte_io.h"
#include "songdata/cp1252.h"
#include "songdata/file_io.h"
#include "songdata/utf8_text.h"

namespace korvalin {
namespace {

constexpr int kReservedInts = 7;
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

}  // namespace

std::string songFieldFromEntry(std::string_view entryText) { return utf8Mid(entryText, 8); }

ByteString serializeProgramData(const ProgramData& data) {
  ByteString out;
  appendI32(out, 0);
  out += signature();
  appendI32(out, data.hymnal == Hymnal::Eg ? 0 : 1);
  out += songField(data.egSong);
  out += songField(data.kgSong);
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
      !in.skip(4 * kReservedInts) || !in.readI32(data.SoundNr) || !in.readI32(last))
    return std::nullopt;
  data.hymnal = hymnal == 0 ? Hymnal::Eg : Hymnal::Kg;
  data.egSong = std::string(trimBlanks(cp1252ToUtf8(eg)));
  data.kgSong = std::string(trimBlanks(cp1252ToUtf8(kg)));

  // At least the empty entry 0 and the standard sound; every record takes at least 8 bytes.
  if (last < 1 || static_cast<std::size_t>(last) >= in.remaining() / kSoundRecordHead) return std::nullopt;
  data.Sounds.resize(static_cast<std::size_t>(last) + 1);
  for (auto& sound : data.Sounds)
    if (!readSound(in, sound)) return std::nullopt;
  return data;
}

std::optional<ProgramData> readProgramData(const std::filesystem::path& path) {
  const auto content = readWholeFile(path);
  if (!content) return std::nullopt;
  return parseProgramData(*content);
}

bool writeProgramData(const std::filesystem::path& path, const ProgramData& data) {
  return writeFileAtomically(path, serializeProgramData(data));
}

}  // namespace korvalin
