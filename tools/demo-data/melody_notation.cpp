#include "melody_notation.h"

#include <charconv>
#include <stdexcept>
#include <string>

namespace korvalin::demo {
namespace {

constexpr std::int16_t kRestChord = -1;

[[noreturn]] void fail(std::string_view token, std::string_view why) {
  throw std::invalid_argument("token \"" + std::string(token) + "\": " + std::string(why));
}

int parseNumber(std::string_view text, std::string_view token) {
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) fail(token, "not a number");
  return value;
}

// Pitch class of a letter with an optional accidental; consumes them from `text`.
int takePitchClass(std::string_view& text, std::string_view token) {
  static constexpr int kLetterPitch[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (text.empty() || text.front() < 'A' || text.front() > 'G') fail(token, "expected a note letter");
  int pitch = kLetterPitch[text.front() - 'A'];
  text.remove_prefix(1);
  if (!text.empty() && text.front() == '#') {
    ++pitch;
    text.remove_prefix(1);
  } else if (!text.empty() && text.front() == 'b') {
    --pitch;
    text.remove_prefix(1);
  }
  return pitch;
}

std::int16_t melodyNote(std::string_view name, std::string_view token) {
  int pitch = takePitchClass(name, token);
  int note = (parseNumber(name, token) + 1) * 12 + pitch;
  if (note < 3 || note > 127) fail(token, "note out of range");
  return static_cast<std::int16_t>(note);
}

std::int16_t chordNumber(std::string_view name, std::string_view token) {
  int root = (takePitchClass(name, token) + 12) % 12;
  int quality = 0;
  if (name == "m") quality = 1;
  else if (name == "7") quality = 2;
  else if (!name.empty()) fail(token, "unknown chord quality");
  return static_cast<std::int16_t>(3 * root + quality);
}

template <typename NameToId>
std::vector<NotenEintrag> parseVoice(std::string_view notation, std::int16_t restId, NameToId nameToId) {
  std::vector<NotenEintrag> events;
  while (!notation.empty()) {
    std::size_t start = notation.find_first_not_of(' ');
    if (start == std::string_view::npos) break;
    notation.remove_prefix(start);
    std::string_view token = notation.substr(0, notation.find(' '));
    notation.remove_prefix(token.size());
    if (token == "|") continue;
    if (token == "/") {
      if (events.empty()) fail(token, "breath pause before the first event");
      events.back().Atempause = 1;
      continue;
    }
    std::size_t colon = token.find(':');
    if (colon == std::string_view::npos) fail(token, "expected NAME:LENGTH");
    std::string_view name = token.substr(0, colon);
    std::string_view length = token.substr(colon + 1);
    NotenEintrag event;
    if (length.ends_with('~')) {
      event.Haltebogen = 1;
      length.remove_suffix(1);
    }
    int wert = parseNumber(length, token);
    if (wert <= 0 || wert > 64) fail(token, "length out of range");
    event.Wert = static_cast<std::int16_t>(wert);
    event.NotenID = name == "r" ? restId : nameToId(name, token);
    events.push_back(event);
  }
  return events;
}

}  // namespace

std::vector<NotenEintrag> parseMelody(std::string_view notation) {
  return parseVoice(notation, 0, melodyNote);
}

std::vector<NotenEintrag> parseChords(std::string_view notation) {
  return parseVoice(notation, kRestChord, chordNumber);
}

int totalSixteenths(const std::vector<NotenEintrag>& events) {
  int total = 0;
  for (const NotenEintrag& event : events) total += event.Wert;
  return total;
}

}  // namespace korvalin::demo
