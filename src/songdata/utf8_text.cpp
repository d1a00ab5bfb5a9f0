#include "songdata/utf8_text.h"

namespace korvalin {
namespace {

bool isContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Byte offset of character index `chars`, or the text's size when it has fewer characters.
std::size_t byteOffsetOf(std::string_view text, std::size_t chars) {
  std::size_t i = 0;
  while (i < text.size() && chars > 0) {
    ++i;
    while (i < text.size() && isContinuation(text[i])) ++i;
    --chars;
  }
  return i;
}

}  // namespace

std::size_t utf8Length(std::string_view text) {
  std::size_t n = 0;
  for (char c : text)
    if (!isContinuation(c)) ++n;
  return n;
}

std::string utf8Mid(std::string_view text, std::size_t start, std::size_t count) {
  const std::size_t from = byteOffsetOf(text, start);
  const std::string_view rest = text.substr(from);
  if (count == std::string_view::npos) return std::string(rest);
  return std::string(rest.substr(0, byteOffsetOf(rest, count)));
}

std::string utf8Right(std::string_view text, std::size_t count) {
  const std::size_t length = utf8Length(text);
  return count >= length ? std::string(text) : utf8Mid(text, length - count);
}

std::string_view trimBlanks(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

}  // namespace korvalin
