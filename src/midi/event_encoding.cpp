#include "midi/event_encoding.h"

namespace korvalin {
namespace {

constexpr std::int64_t kMaxDeltaTime = 0x0FFFFFFF;

void appendBytes(ByteString& out, std::initializer_list<int> bytes) {
  for (int b : bytes) out.push_back(static_cast<char>(b & 0xFF));
}

bool ticksOf(std::int32_t wert, std::int64_t& ticks) {
  ticks = static_cast<std::int64_t>(wert) * kTicksPerSixteenth;
  return ticks >= 0 && ticks <= kMaxDeltaTime;
}

}  // namespace

bool appendDeltaTime(ByteString& out, std::int64_t ticks) {
  if (ticks < 0 || ticks > kMaxDeltaTime) return false;
  // Seven bits per byte, most significant group first; every byte but the last has bit 7 set.
  char groups[4];
  int count = 0;
  do {
    groups[count++] = static_cast<char>(ticks & 0x7F);
    ticks >>= 7;
  } while (ticks > 0);
  while (count > 1) out.push_back(static_cast<char>(groups[--count] | 0x80));
  out.push_back(groups[0]);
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
  appendBytes(out, {0x90 + kanal, noteNumber, 100});
  if (!appendDeltaTime(out, sounding)) return false;
  appendBytes(out, {0x80 + kanal, noteNumber, 100});
  if (marked && pause > 0) return appendDeltaTime(out, pause);
  out.push_back('\0');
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
