#include "songdata/caption.h"

#include "songdata/utf8_text.h"

namespace korvalin {

namespace {
constexpr std::size_t kLabelLength = 6;
}

std::string removeStarMarks(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == ' ' && i + 1 < text.size() && text[i + 1] == '*') {
      ++i;
      continue;
    }
    out.push_back(text[i]);
  }
  return out;
}

std::string captionFromEntry(std::string_view entryText, SortOrder order) {
  std::string text = removeStarMarks(entryText);
  if (order == SortOrder::Alphabetical) {
    const std::size_t length = utf8Length(text);
    const std::size_t titleLength = length >= kLabelLength ? length - kLabelLength : 0;
    text = utf8Right(text, kLabelLength) + "  " + utf8Mid(text, 0, titleLength);
  }
  return std::string(trimBlanks(text));
}

int songNumberFromCaption(std::string_view caption) {
  // Like a number-from-text conversion: blanks are skipped, digits read up to
  // the first other character.
  const std::string digits = utf8Mid(caption, 3, 3);
  long value = 0;
  for (char c : digits) {
    if (c == ' ' || c == '\t') continue;
    if (c < '0' || c > '9') break;
    value = value * 10 + (c - '0');
  }
  return static_cast<int>(value);
}

std::string captionWithSingleBlanks(std::string_view caption) {
  std::string title;
  for (const char c : caption) {
    if (c == ' ' && (title.empty() || title.back() == ' ')) continue;
    title += c;
  }
  if (!title.empty() && title.back() == ' ') title.pop_back();
  return title;
}

std::string textFromNinthCharacter(std::string_view entryText) { return utf8Mid(entryText, 8); }

}  // namespace korvalin
