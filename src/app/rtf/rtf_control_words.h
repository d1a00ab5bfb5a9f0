#pragma once

#include <QByteArrayView>
#include <QFont>

namespace korvalin::rtf {

// What a control word does for the reader.
enum class ControlAction {
  Unknown,
  ParagraphBreak,   // \par, also \sect, \page, \row
  ResetParagraph,   // \pard
  ResetCharacter,   // \plain
  Character,        // a word that stands for one character: \tab, \line, \bullet ...
  Bold,
  Italic,
  Underline,        // \ul and its dotted, double, wavy ... variants
  UnderlineNone,
  Hidden,           // \v
  FontSize,         // \fsN in half points
  Font,             // \fN
  FontFamily,       // \froman, \fswiss ... in the font table
  DefaultFont,      // \deffN
  DefaultTab,       // \deftabN
  Red,
  Green,
  Blue,
  Foreground,       // \cfN
  Background,       // \highlightN, \cbN
  LeftIndent,
  RightIndent,
  FirstLineIndent,
  SpaceBefore,
  SpaceAfter,
  Align,
  UnicodeCharacter, // \uN
  UnicodeSkip,      // \ucN
  Binary,           // \binN
  FontTable,
  ColorTable,
  SkippedDestination,
};

struct ControlWord {
  ControlAction action = ControlAction::Unknown;
  char16_t character = 0;                        // Character
  Qt::Alignment alignment = Qt::AlignLeft;       // Align
  QFont::StyleHint family = QFont::AnyStyle;     // FontFamily
};

ControlWord lookUpControlWord(QByteArrayView word);

}  // namespace korvalin::rtf
