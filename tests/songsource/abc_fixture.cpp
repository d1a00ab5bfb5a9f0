#include "abc_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <variant>

#include "songsource/abc_reader.h"
#include "songsource/song_builder.h"

namespace korvalin {

void PrintTo(const NotenEintrag& e, std::ostream* os) {
  *os << "{" << e.NotenID << ", Wert " << e.Wert;
  if (e.Atempause) *os << ", Atempause " << e.Atempause;
  if (e.Haltebogen) *os << ", Haltebogen " << e.Haltebogen;
  *os << "}";
}

}  // namespace korvalin

namespace korvalin::test {
namespace {

// "K:G" -> "K:", "%%eg 316" -> "%%eg".
std::string fieldOf(std::string_view line) {
  if (line.starts_with("%%")) return std::string(line.substr(0, line.find(' ')));
  return std::string(line.substr(0, 2));
}

std::string describe(const abc::AbcError& error) {
  return std::to_string(error.where.line) + ":" + std::to_string(error.where.column) + ": " + error.message;
}

std::vector<NotenEintrag> playedPart(const std::vector<NotenEintrag>& voice, const char* name) {
  if (voice.size() < 2) {
    ADD_FAILURE() << name << " lacks its leading and trailing events";
    return {};
  }
  EXPECT_EQ(voice.front().Atempause, 0) << name << ": leading event";
  EXPECT_EQ(voice.back().Atempause, 0) << name << ": trailing event";
  return {voice.begin() + 1, voice.end() - 1};
}

}  // namespace

std::string abcSong(std::string_view body, const std::vector<std::string>& headerChanges) {
  std::vector<std::string> header = {"X:1", "T:Testlied", "S:Test", "%%eg 1", "M:4/4", "L:1/4", "Q:1/4=96", "K:C"};
  std::set<std::string> replaceable;
  for (const std::string& line : header) replaceable.insert(fieldOf(line));
  for (const std::string& change : headerChanges) {
    const bool remove = change.starts_with('-');
    const std::string field = fieldOf(remove ? std::string_view(change).substr(1) : std::string_view(change));
    auto line = std::find_if(header.begin(), header.end(), [&](const std::string& l) { return fieldOf(l) == field; });
    if (remove) {
      if (line != header.end()) header.erase(line);
    } else if (line != header.end() && replaceable.erase(field) > 0) {
      *line = change;
    } else {
      const auto key = std::find_if(header.begin(), header.end(), [](const std::string& l) { return l.starts_with("K:"); });
      header.insert(key, change);
    }
  }
  std::string text;
  for (const std::string& line : header) text += line + "\n";
  return text + std::string(body) + "\n";
}

abc::Tune readTune(std::string_view text) {
  auto result = abc::readAbc(text);
  if (const auto* error = std::get_if<abc::AbcError>(&result)) {
    ADD_FAILURE() << "unexpected error " << describe(*error) << "\nin\n" << text;
    return {};
  }
  return std::get<abc::Tune>(std::move(result));
}

std::optional<abc::AbcError> readError(std::string_view text) {
  auto result = abc::readAbc(text);
  if (const auto* error = std::get_if<abc::AbcError>(&result)) return *error;
  ADD_FAILURE() << "read without an error:\n" << text;
  return std::nullopt;
}

SongRecord buildRecord(std::string_view text) {
  auto record = abc::buildSongRecord(readTune(text));
  if (const auto* error = std::get_if<abc::AbcError>(&record)) {
    ADD_FAILURE() << "unexpected error " << describe(*error) << "\nin\n" << text;
    return {};
  }
  return std::get<SongRecord>(std::move(record));
}

std::optional<abc::AbcError> buildError(std::string_view text) {
  auto tune = abc::readAbc(text);
  if (const auto* error = std::get_if<abc::AbcError>(&tune)) return *error;
  auto record = abc::buildSongRecord(std::get<abc::Tune>(tune));
  if (const auto* error = std::get_if<abc::AbcError>(&record)) return *error;
  ADD_FAILURE() << "built without an error:\n" << text;
  return std::nullopt;
}

void expectAt(const std::optional<abc::AbcError>& found, Where where) {
  if (!found) return;
  const abc::AbcError& error = *found;
  SCOPED_TRACE("error " + describe(error));
  EXPECT_FALSE(error.message.empty());
  if (where.line > 0) EXPECT_EQ(error.where.line, where.line);
  else EXPECT_GE(error.where.line, 1);
  if (where.firstColumn > 0) {
    EXPECT_GE(error.where.column, where.firstColumn);
    EXPECT_LE(error.where.column, where.lastColumn > 0 ? where.lastColumn : where.firstColumn);
  } else {
    EXPECT_GE(error.where.column, 1);
  }
}

std::vector<int> pitches(const abc::Tune& tune) {
  std::vector<int> out;
  for (const abc::TuneNote& n : tune.notes) out.push_back(n.rest ? 0 : n.pitch);
  return out;
}

std::vector<std::int64_t> lengths(const abc::Tune& tune) {
  std::vector<std::int64_t> out;
  for (const abc::TuneNote& n : tune.notes) out.push_back(n.length);
  return out;
}

NotenEintrag event(int id, int wert, int breath, int ties) {
  NotenEintrag e;
  e.NotenID = static_cast<std::int16_t>(id);
  e.Wert = static_cast<std::int16_t>(wert);
  e.Atempause = static_cast<std::int16_t>(breath);
  e.Haltebogen = static_cast<std::int16_t>(ties);
  return e;
}

std::vector<NotenEintrag> melodyEvents(const SongRecord& record) { return playedPart(record.melodie, "melody"); }

std::vector<NotenEintrag> chordEvents(const SongRecord& record) {
  auto events = playedPart(record.begleitung, "accompaniment");
  for (NotenEintrag& e : events)
    if (e.NotenID < 0) e.NotenID = -1;
  return events;
}

}  // namespace korvalin::test
