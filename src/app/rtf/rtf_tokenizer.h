#pragma once

#include <QByteArrayView>

#include <optional>

namespace korvalin::rtf {

struct RtfToken {
  enum class Kind {
    GroupStart,     // {
    GroupEnd,       // }
    ControlWord,    // \word or \wordN
    ControlSymbol,  // \ followed by one character that is not a letter
    HexByte,        // \'hh
    Text,           // one byte of plain text
    End,
  };
  explicit RtfToken(Kind tokenKind = Kind::End) : kind(tokenKind) {}

  Kind kind;
  QByteArrayView word;        // ControlWord: its letters
  bool hasParameter = false;  // ControlWord: whether a number followed
  int parameter = 0;          // ControlWord: the number, held within the int range
  char symbol = 0;            // ControlSymbol: the character after the backslash
  unsigned char byte = 0;     // Text and HexByte
};

// Splits RTF into tokens, one at a time and in one pass: damaged input (a cut
// control word, a bad hex escape, a number of any length) yields tokens too.
// Line breaks in the source are dropped, as RTF wants.
class RtfTokenizer {
 public:
  explicit RtfTokenizer(QByteArrayView input) : input_(input) {}

  RtfToken next();

  // Passes over raw bytes, as after \binN.
  void skipBytes(qsizetype count);

 private:
  // The token after a backslash; nothing for a broken \' escape, which is dropped.
  std::optional<RtfToken> readControl();

  QByteArrayView input_;
  qsizetype position_ = 0;
};

}  // namespace korvalin::rtf
