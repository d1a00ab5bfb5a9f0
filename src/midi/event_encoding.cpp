#include "midi/event_encoding.h"

namespace korvalin {
namespace {

constexpr std::int64_t kMaxDeltaTime = 0x0FFFFFFF;

bool ticksOf(std::int32_t wert, std::int64_t& ticks) {
  ticks = static_cast<std::int64_t>(wert) * kTicksPerSixteenth;
  return ticks >= 0 && ticks <= kMaxDeltaTime;
}

// Writes the variable-length quantity of `ticks` (0 to kMaxDeltaTime) to `dst`:
// seven bits per byte, most significant group first, bit 7 set on all but the
// last byte. Returns the number of bytes written.
std::size_t encodeDeltaTime(char* dst, std::int64_t ticks) {
  std::size_t count = 1;
  for (std::int64_t rest = ticks >> 7; rest > 0; rest >>= 7) ++count;
  for (std::size_t i = count; i-- > 0; ticks >>= 7)
    dst[i] = static_cast<char>((ticks & 0x7F) | (i + 1 < count ? 0x80 : 0));
  return count;
}

}  // namespace

bool appendDeltaTime(ByteString& out, std::int64_t ticks) {
  if (ticks < 0 || ticks > kMaxDeltaTime) return false;
  char buffer[4];
  out.append(buffer, encodeDeltaTime(buffer, ticks));
  return true;
}

bool zzMidiNoteEintragen(ByteString& out, const WorkEvent& event, int noteNumber, std::int32_t wert,
                         std::uint8_t kanal, int breathSlider) {
  std::int64_t sounding = 0;
  if (!ticksOf(wert, sounding)) return false;
  std::int64_t pause = breathTicks(breathSlider);
  const bool marked = event.Atempause == 1;
  if (marked) {
    if (sounding > pause)
      sounding -= pause;
    else
      pause = 0;
  }
  if (sounding > kMaxDeltaTime || (marked && (pause < 0 || pause > kMaxDeltaTime))) return false;
  char buffer[3 + 4 + 3 + 4];
  std::size_t n = 0;
  buffer[n++] = static_cast<char>(0x90 + kanal);
  buffer[n++] = static_cast<char>(noteNumber);
  buffer[n++] = 100;
  n += encodeDeltaTime(buffer + n, sounding);
  buffer[n++] = static_cast<char>(0x80 + kanal);
  buffer[n++] = static_cast<char>(noteNumber);
  buffer[n++] = 100;
  n += encodeDeltaTime(buffer + n, marked ? pause : 0);
  out.append(buffer, n);
  return true;
}

bool zzMidiPauseEintragen(ByteString& out, std::int32_t wert) {
  std::int64_t ticks = 0;
  return ticksOf(wert, ticks) && appendDeltaTime(out, ticks);
}

bool zzMidiAkkordwert(ByteString& out, WorkEvent& event, std::int32_t wert, int breathSlider) {
  std::int64_t ticks = 0;
  if (!ticksOf(wert, ticks)) return false;
  if (event.Atempause == 1) {
    const std::int64_t pause = breathTicks(breathSlider);
    if (ticks > pause)
      ticks -= pause;
    else
      event.Atempause = 0;
  }
  return appendDeltaTime(out, ticks);
}

bool zzMidiAtempausenwert(ByteString& out, int breathSlider) { return appendDeltaTime(out, breathTicks(breathSlider)); }

std::array<std::uint8_t, 3> zzMidiTempoBerechnen(std::int32_t tempo) {
  if (tempo < 10) tempo = 10;
  if (tempo > 720) tempo = 720;
  const std::int32_t micros = 60000000 / tempo;
  return {static_cast<std::uint8_t>(micros / 65536), static_cast<std::uint8_t>((micros / 256) % 256),
          static_cast<std::uint8_t>(micros % 256)};
}

bool zzMidiAnzahlBerechnen(std::uint8_t& n1, std::uint8_t& n2, std::int64_t anzahl) {
  if (anzahl < 0 || anzahl > 65535) return false;
  n1 = static_cast<std::uint8_t>(anzahl / 256);
  n2 = static_cast<std::uint8_t>(anzahl - n1 * 256);
  return true;
}

}  // namespace korvalin
