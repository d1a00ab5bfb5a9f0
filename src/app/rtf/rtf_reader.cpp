#include "app/rtf/rtf_reader.h"

#include <QColor>
#include <QHash>
#include <QString>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>

#include <algorithm>
#include <vector>

#include "app/rtf/rtf_control_words.h"
#include "app/rtf/rtf_tokenizer.h"
#include "app/rtf/rtf_units.h"
#include "app/rtf/windows1252.h"

namespace korvalin::rtf {
namespace {

// Deeper groups are still counted, so that their braces match, but they share
// the state of the deepest kept group. Real texts nest a dozen levels at most.
constexpr std::size_t kMaxKeptDepth = 1000;

// Limits that keep a damaged text from asking the layout for absurd sizes:
// 22 inches of indent (the largest RTF page), 1638 points of font size.
constexpr int kMaxTwips = 31680;
constexpr int kMaxHalfPoints = 3276;
constexpr int kDefaultHalfPoints = 24;
constexpr int kDefaultTabTwips = 720;

enum class Destination { Text, FontTable, ColorTable, Skipped };

struct CharacterState {
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool hidden = false;
  int halfPoints = kDefaultHalfPoints;
  int font = -1;  // -1: the default font of \deff
  int foreground = 0;
  int background = 0;
  bool operator==(const CharacterState&) const = default;
};

struct ParagraphState {
  int leftTwips = 0;
  int rightTwips = 0;
  int firstLineTwips = 0;
  int spaceBeforeTwips = 0;
  int spaceAfterTwips = 0;
  Qt::Alignment alignment = Qt::AlignLeft;
};

struct GroupState {
  CharacterState character;
  ParagraphState paragraph;
  Destination destination = Destination::Text;
  int unicodeSkip = 1;
};

struct FontEntry {
  QString name;
  QFont::StyleHint family = QFont::AnyStyle;
};

int clampTwips(int twips, int lowest) { return std::clamp(twips, lowest, kMaxTwips); }

bool switchedOn(const RtfToken& token) { return !token.hasParameter || token.parameter != 0; }

// Lone UTF-16 surrogates (from a damaged \u pair) and the object replacement
// character, which would stand for a picture, become the replacement character.
QString displayable(QString text) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text.at(i);
    if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
      ++i;
    } else if (c.isSurrogate() || c == QChar::ObjectReplacementCharacter) {
      text[i] = QChar::ReplacementCharacter;
    }
  }
  return text;
}

class RtfReader {
 public:
  RtfReader(QByteArrayView rtf, QTextDocument& document) : tokens_(rtf), document_(document), cursor_(&document) {
    groups_.emplace_back();
  }

  void read() {
    for (RtfToken token = tokens_.next(); token.kind != RtfToken::Kind::End; token = tokens_.next()) {
      if (token.kind == RtfToken::Kind::GroupStart) {
        openGroup();
      } else if (token.kind == RtfToken::Kind::GroupEnd) {
        if (!closeGroup()) break;
      } else if (skippedAfterUnicode_ > 0) {
        --skippedAfterUnicode_;
        if (token.kind == RtfToken::Kind::ControlWord &&
            lookUpControlWord(token.word).action == ControlAction::Binary) {
          tokens_.skipBytes(token.parameter);
        }
      } else {
        handle(token);
      }
    }
    finish();
  }

 private:
  GroupState& state() { return groups_.back(); }

  void openGroup() {
    skippedAfterUnicode_ = 0;
    if (groups_.size() >= kMaxKeptDepth) {
      ++unkeptDepth_;
      return;
    }
    groups_.push_back(groups_.back());
  }

  // False when the group closed is the outermost one: the text ends there.
  bool closeGroup() {
    skippedAfterUnicode_ = 0;
    if (unkeptDepth_ > 0) {
      --unkeptDepth_;
      return true;
    }
    if (groups_.size() == 1) return true;  // a stray closing brace
    // The outermost group stays, for its paragraph format holds for the last paragraph.
    if (groups_.size() == 2) return false;
    if (state().destination == Destination::FontTable) addFont();
    groups_.pop_back();
    return true;
  }

  void handle(const RtfToken& token) {
    switch (token.kind) {
      case RtfToken::Kind::Text: addByte(token.byte); break;
      case RtfToken::Kind::HexByte: addByte(token.byte); break;
      case RtfToken::Kind::ControlSymbol: handleSymbol(token.symbol); break;
      case RtfToken::Kind::ControlWord: handleWord(token); break;
      default: break;
    }
  }

  void addByte(unsigned char byte) {
    if (byte == '\t') {
      addCharacter(u'\t');
    } else if (byte >= 0x20) {
      addCharacter(windows1252ToUnicode(byte));
    }
  }

  void handleSymbol(char symbol) {
    switch (symbol) {
      case '*': state().destination = Destination::Skipped; break;
      case '~': addCharacter(u'\u00A0'); break;
      case '-': addCharacter(u'\u00AD'); break;
      case '_': addCharacter(u'\u2011'); break;
      case '{':
      case '}':
      case '\\': addCharacter(static_cast<char16_t>(symbol)); break;
      case '\t': addCharacter(u'\t'); break;
      default: break;
    }
  }

  void handleWord(const RtfToken& token) {
    const ControlWord word = lookUpControlWord(token.word);
    GroupState& group = state();
    CharacterState& character = group.character;
    ParagraphState& paragraph = group.paragraph;
    const int value = token.parameter;
    switch (word.action) {
      case ControlAction::Unknown: break;
      case ControlAction::ParagraphBreak:
        if (group.destination == Destination::Text) breakParagraph();
        break;
      case ControlAction::ResetParagraph: paragraph = {}; break;
      case ControlAction::ResetCharacter: character = {}; break;
      case ControlAction::Character: addCharacter(word.character); break;
      case ControlAction::Bold: character.bold = switchedOn(token); break;
      case ControlAction::Italic: character.italic = switchedOn(token); break;
      case ControlAction::Underline: character.underline = switchedOn(token); break;
      case ControlAction::UnderlineNone: character.underline = false; break;
      case ControlAction::Hidden: character.hidden = switchedOn(token); break;
      case ControlAction::FontSize:
        character.halfPoints = token.hasParameter && value > 0 ? std::min(value, kMaxHalfPoints) : kDefaultHalfPoints;
        break;
      case ControlAction::Font:
        if (group.destination == Destination::FontTable) {
          if (!fontName_.isEmpty()) addFont();
          fontNumber_ = value;
        } else {
          character.font = value;
        }
        break;
      case ControlAction::FontFamily: fontFamily_ = word.family; break;
      case ControlAction::DefaultFont: defaultFont_ = value; break;
      case ControlAction::DefaultTab:
        if (value > 0) defaultTabTwips_ = std::min(value, kMaxTwips);
        break;
      case ControlAction::Red: setColorComponent(red_, value); break;
      case ControlAction::Green: setColorComponent(green_, value); break;
      case ControlAction::Blue: setColorComponent(blue_, value); break;
      case ControlAction::Foreground: character.foreground = value; break;
      case ControlAction::Background: character.background = value; break;
      case ControlAction::LeftIndent: paragraph.leftTwips = clampTwips(value, -kMaxTwips); break;
      case ControlAction::RightIndent: paragraph.rightTwips = clampTwips(value, -kMaxTwips); break;
      case ControlAction::FirstLineIndent: paragraph.firstLineTwips = clampTwips(value, -kMaxTwips); break;
      case ControlAction::SpaceBefore: paragraph.spaceBeforeTwips = clampTwips(value, 0); break;
      case ControlAction::SpaceAfter: paragraph.spaceAfterTwips = clampTwips(value, 0); break;
      case ControlAction::Align: paragraph.alignment = word.alignment; break;
      case ControlAction::UnicodeCharacter: addUnicode(token); break;
      case ControlAction::UnicodeSkip: group.unicodeSkip = std::max(value, 0); break;
      case ControlAction::Binary: tokens_.skipBytes(value); break;
      case ControlAction::FontTable: group.destination = Destination::FontTable; break;
      case ControlAction::ColorTable: group.destination = Destination::ColorTable; break;
      case ControlAction::SkippedDestination: group.destination = Destination::Skipped; break;
    }
  }

  void addUnicode(const RtfToken& token) {
    if (!token.hasParameter) return;
    // Values above 32767 are written as negative numbers.
    const int code = token.parameter < 0 ? token.parameter + 0x10000 : token.parameter;
    if (code > 0 && code <= 0xFFFF) {
      if (code < 0x20) {
        addByte(static_cast<unsigned char>(code));
      } else {
        addCharacter(static_cast<char16_t>(code));
      }
    }
    skippedAfterUnicode_ = state().unicodeSkip;
  }

  void addCharacter(char16_t c) {
    GroupState& group = state();
    switch (group.destination) {
      case Destination::Text:
        if (group.character.hidden) return;
        if (!pendingText_.isEmpty() && !(group.character == pendingState_)) flushText();
        if (pendingText_.isEmpty()) pendingState_ = group.character;
        pendingText_.append(QChar(c));
        break;
      case Destination::FontTable:
        if (c == u';') {
          addFont();
        } else {
          fontName_.append(QChar(c));
        }
        break;
      case Destination::ColorTable:
        if (c == u';') addColor();
        break;
      case Destination::Skipped: break;
    }
  }

  void addFont() {
    const QString name = fontName_.trimmed();
    if (!name.isEmpty() && fontNumber_ >= 0) fonts_.insert(fontNumber_, {name, fontFamily_});
    fontName_.clear();
    fontNumber_ = -1;
    fontFamily_ = QFont::AnyStyle;
  }

  static void setColorComponent(int& component, int value) { component = std::clamp(value, 0, 255); }

  void addColor() {
    // An entry without components is the automatic colour.
    colors_.push_back(red_ < 0 && green_ < 0 && blue_ < 0
                          ? QColor()
                          : QColor(std::max(red_, 0), std::max(green_, 0), std::max(blue_, 0)));
    red_ = green_ = blue_ = -1;
  }

  void flushText() {
    if (pendingText_.isEmpty()) return;
    cursor_.insertText(displayable(pendingText_), charFormat(pendingState_));
    pendingText_.clear();
  }

  void breakParagraph() {
    flushText();
    finishParagraph();
    cursor_.insertBlock();
  }

  void finishParagraph() {
    cursor_.setBlockFormat(blockFormat(state().paragraph));
    cursor_.setBlockCharFormat(charFormat(state().character));
  }

  void finish() {
    flushText();
    finishParagraph();
    QTextOption option = document_.defaultTextOption();
    option.setTabStopDistance(defaultTabTwips_ / kTwipsPerPixel);
    document_.setDefaultTextOption(option);
  }

  QColor color(int index) const { return index > 0 && static_cast<std::size_t>(index) < colors_.size() ? colors_[index] : QColor(); }

  QTextCharFormat charFormat(const CharacterState& character) const {
    QTextCharFormat format;
    format.setFontWeight(character.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(character.italic);
    format.setFontUnderline(character.underline);
    format.setFontPointSize(character.halfPoints / 2.0);
    const auto font = fonts_.constFind(character.font < 0 ? defaultFont_ : character.font);
    if (font != fonts_.constEnd()) {
      format.setFontFamilies(QStringList{font->name});
      format.setFontStyleHint(font->family);
    }
    if (const QColor foreground = color(character.foreground); foreground.isValid()) format.setForeground(foreground);
    if (const QColor background = color(character.background); background.isValid()) format.setBackground(background);
    return format;
  }

  static QTextBlockFormat blockFormat(const ParagraphState& paragraph) {
    QTextBlockFormat format;
    format.setLeftMargin(paragraph.leftTwips / kTwipsPerPixel);
    format.setRightMargin(paragraph.rightTwips / kTwipsPerPixel);
    format.setTextIndent(paragraph.firstLineTwips / kTwipsPerPixel);
    format.setTopMargin(paragraph.spaceBeforeTwips / kTwipsPerPixel);
    format.setBottomMargin(paragraph.spaceAfterTwips / kTwipsPerPixel);
    format.setAlignment(paragraph.alignment);
    return format;
  }

  RtfTokenizer tokens_;
  QTextDocument& document_;
  QTextCursor cursor_;

  std::vector<GroupState> groups_;  // groups_[0] is the state outside every group
  std::size_t unkeptDepth_ = 0;
  int skippedAfterUnicode_ = 0;

  QString pendingText_;
  CharacterState pendingState_;

  QHash<int, FontEntry> fonts_;
  int defaultFont_ = 0;
  int fontNumber_ = -1;
  QString fontName_;
  QFont::StyleHint fontFamily_ = QFont::AnyStyle;

  std::vector<QColor> colors_;
  int red_ = -1;
  int green_ = -1;
  int blue_ = -1;

  int defaultTabTwips_ = kDefaultTabTwips;
};

}  // namespace

void readRtfInto(QByteArrayView rtf, QTextDocument& document) {
  const bool undoRedo = document.isUndoRedoEnabled();
  document.setUndoRedoEnabled(false);
  document.clear();
  {
    RtfReader reader(rtf, document);
    QTextCursor batch(&document);
    batch.beginEditBlock();
    reader.read();
    batch.endEditBlock();
  }
  document.setUndoRedoEnabled(undoRedo);
}

}  // namespace korvalin::rtf
