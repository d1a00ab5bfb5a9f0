#include "app/rtf/rtf_tokenizer.h"

#include <climits>
#include <optional>

namespace korvalin::rtf {
namespace {

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::optional<int> hexValue(char c) {
  if (isDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return std::nullopt;
}

RtfToken textToken(RtfToken::Kind kind, unsigned char byte) {
  RtfToken token{kind};
  token.byte = byte;
  return token;
}

RtfToken wordToken(QByteArrayView word) {
  RtfToken token{RtfToken::Kind::ControlWord};
  token.word = word;
  return token;
}

}  // namespace

RtfToken RtfTokenizer::next() {
  while (position_ < input_.size()) {
    const char c = input_[position_++];
    switch (c) {
      case '{': return RtfToken{RtfToken::Kind::GroupStart};
      case '}': return RtfToken{RtfToken::Kind::GroupEnd};
      case '\\':
        if (auto token = readControl()) return *token;
        continue;
      case '\r':
      case '\n': continue;
      default: return textToken(RtfToken::Kind::Text, static_cast<unsigned char>(c));
    }
  }
  return RtfToken{};
}

void RtfTokenizer::skipBytes(qsizetype count) {
  if (count <= 0) return;
  position_ = count >= input_.size() - position_ ? input_.size() : position_ + count;
}

std::optional<RtfToken> RtfTokenizer::readControl() {
  if (position_ >= input_.size()) return RtfToken{};
  const char first = input_[position_];

  if (!isLetter(first)) {
    ++position_;
    // A backslash before a line break is an old way of writing \par.
    if (first == '\r' || first == '\n') return wordToken("par");
    if (first == '\'') {
      if (position_ + 1 < input_.size()) {
        const auto high = hexValue(input_[position_]);
        const auto low = hexValue(input_[position_ + 1]);
        if (high && low) {
          position_ += 2;
          return textToken(RtfToken::Kind::HexByte, static_cast<unsigned char>(*high * 16 + *low));
        }
      }
      return std::nullopt;  // a broken escape is dropped; what follows is read as usual
    }
    RtfToken token{RtfToken::Kind::ControlSymbol};
    token.symbol = first;
    return token;
  }

  const qsizetype wordStart = position_;
  while (position_ < input_.size() && isLetter(input_[position_])) ++position_;
  RtfToken token = wordToken(input_.sliced(wordStart, position_ - wordStart));

  bool negative = false;
  if (position_ + 1 < input_.size() && input_[position_] == '-' && isDigit(input_[position_ + 1])) {
    negative = true;
    ++position_;
  }
  if (position_ < input_.size() && isDigit(input_[position_])) {
    long long value = 0;
    while (position_ < input_.size() && isDigit(input_[position_])) {
      if (value <= INT_MAX) value = value * 10 + (input_[position_] - '0');
      ++position_;
    }
    if (negative) value = -value;
    token.hasParameter = true;
    token.parameter = static_cast<int>(value < INT_MIN ? INT_MIN : value > INT_MAX ? INT_MAX : value);
  }
  if (position_ < input_.size() && input_[position_] == ' ') ++position_;
  return token;
}

}  // namespace korvalin::rtf
