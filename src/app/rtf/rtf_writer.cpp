#include "app/rtf/rtf_writer.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QList>
#include <QString>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextOption>

#include <algorithm>
#include <cmath>

#include "app/rtf/rtf_units.h"
#include "app/rtf/windows1252.h"

namespace korvalin::rtf {
namespace {

// The formatting of a run as RTF states it: indexes into the font and colour
// tables (colour 0 is the automatic colour), the size in half points.
struct RunStyle {
  int font = 0;
  int halfPoints = 24;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  int foreground = 0;
  int background = 0;
  bool operator==(const RunStyle&) const = default;
};

struct FontEntry {
  QString name;
  QFont::StyleHint family = QFont::AnyStyle;
};

int twips(qreal pixels) { return static_cast<int>(std::lround(pixels * kTwipsPerPixel)); }

const char* familyWord(QFont::StyleHint family) {
  switch (family) {
    case QFont::Serif: return "\\froman";
    case QFont::SansSerif: return "\\fswiss";
    case QFont::TypeWriter: return "\\fmodern";
    case QFont::Cursive: return "\\fscript";
    case QFont::Decorative: return "\\fdecor";
    default: return "\\fnil";
  }
}

class RtfWriter {
 public:
  explicit RtfWriter(const QTextDocument& document) : document_(document), defaultFont_(document.defaultFont()) {}

  QByteArray write(int start, int end) {
    for (QTextBlock block = document_.findBlock(start); block.isValid() && block.position() <= end;
         block = block.next()) {
      writeParagraph(block, start, end);
    }
    return header() + body_ + "}\n";
  }

 private:
  void writeParagraph(const QTextBlock& block, int start, int end) {
    writeParagraphFormat(block.blockFormat());
    bool empty = true;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      const int from = std::max(fragment.position(), start);
      const int to = std::min(fragment.position() + fragment.length(), end);
      if (from >= to) continue;
      switchTo(styleOf(fragment.charFormat()));
      writeText(QStringView(fragment.text()).mid(from - fragment.position(), to - from));
      empty = false;
    }
    const int paragraphEnd = block.position() + block.length() - 1;
    if (paragraphEnd < end) {
      // The height of an empty line comes from the format of its paragraph mark.
      if (empty) switchTo(styleOf(block.charFormat()));
      word("\\par");
      body_ += '\n';
      afterWord_ = false;
    }
  }

  void writeParagraphFormat(const QTextBlockFormat& format) {
    word("\\pard");
    const auto measure = [this](const char* name, qreal pixels) {
      if (const int value = twips(pixels); value != 0) word(name, value);
    };
    measure("\\li", format.leftMargin());
    measure("\\ri", format.rightMargin());
    measure("\\fi", format.textIndent());
    measure("\\sb", format.topMargin());
    measure("\\sa", format.bottomMargin());
    const Qt::Alignment alignment = format.alignment() & Qt::AlignHorizontal_Mask;
    if (alignment & Qt::AlignHCenter) {
      word("\\qc");
    } else if (alignment & Qt::AlignRight) {
      word("\\qr");
    } else if (alignment & Qt::AlignJustify) {
      word("\\qj");
    }
  }

  RunStyle styleOf(const QTextCharFormat& format) {
    const QFont font = format.font().resolve(defaultFont_);
    RunStyle style;
    style.font = fontIndex({font.families().value(0, font.family()), font.styleHint()});
    const qreal points = font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize() * 0.75;
    style.halfPoints = std::max(1, static_cast<int>(std::lround(points * 2)));
    style.bold = font.bold();
    style.italic = font.italic();
    style.underline = format.fontUnderline();
    style.foreground = colorIndex(format.foreground());
    style.background = colorIndex(format.background());
    return style;
  }

  int fontIndex(const FontEntry& font) {
    const std::pair<QString, int> key{font.name, font.family};
    if (const auto found = fontIndexes_.constFind(key); found != fontIndexes_.constEnd()) return *found;
    const int index = static_cast<int>(fonts_.size());
    fonts_.append(font);
    fontIndexes_.insert(key, index);
    return index;
  }

  int colorIndex(const QBrush& brush) {
    if (brush.style() == Qt::NoBrush) return 0;
    const QRgb color = brush.color().rgb();
    if (const auto found = colorIndexes_.constFind(color); found != colorIndexes_.constEnd()) return *found;
    colors_.append(QColor(color));
    const int index = static_cast<int>(colors_.size());
    colorIndexes_.insert(color, index);
    return index;
  }

  void switchTo(const RunStyle& style) {
    if (style.font != current_.font) word("\\f", style.font);
    if (style.halfPoints != current_.halfPoints) word("\\fs", style.halfPoints);
    if (style.bold != current_.bold) word(style.bold ? "\\b" : "\\b0");
    if (style.italic != current_.italic) word(style.italic ? "\\i" : "\\i0");
    if (style.underline != current_.underline) word(style.underline ? "\\ul" : "\\ulnone");
    if (style.foreground != current_.foreground) word("\\cf", style.foreground);
    if (style.background != current_.background) word("\\highlight", style.background);
    current_ = style;
  }

  void word(const char* name) {
    body_ += name;
    afterWord_ = true;
  }

  void word(const char* name, int value) {
    body_ += name;
    body_ += QByteArray::number(value);
    afterWord_ = true;
  }

  void writeText(QStringView text) {
    for (const QChar c : text) {
      switch (c.unicode()) {
        case u'\t': word("\\tab"); continue;
        case QChar::LineSeparator: word("\\line"); continue;
        case QChar::ObjectReplacementCharacter: continue;
        default: break;
      }
      if (c.unicode() < 0x20) continue;
      if (afterWord_) body_ += ' ';
      afterWord_ = false;
      appendCharacter(body_, c);
    }
  }

  static void appendCharacter(QByteArray& out, QChar c) {
    const char16_t code = c.unicode();
    if (code == u'\\' || code == u'{' || code == u'}') {
      out += '\\';
      out += static_cast<char>(code);
    } else if (code < 0x80) {
      out += static_cast<char>(code);
    } else if (const auto byte = unicodeToWindows1252(code)) {
      out += "\\'";
      out += QByteArray::number(*byte, 16).rightJustified(2, '0');
    } else {
      // RTF numbers are signed 16-bit: code units above 32767 are written negative.
      out += "\\u";
      out += QByteArray::number(static_cast<int>(static_cast<int16_t>(code)));
      out += '?';
    }
  }

  QByteArray header() const {
    QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\\deftab";
    out += QByteArray::number(twips(document_.defaultTextOption().tabStopDistance()));
    out += "{\\fonttbl";
    for (qsizetype i = 0; i < fonts_.size(); ++i) {
      out += "{\\f" + QByteArray::number(i) + familyWord(fonts_[i].family) + ' ';
      for (const QChar c : fonts_[i].name) {
        if (c != u';' && c.unicode() >= 0x20) appendCharacter(out, c);
      }
      out += ";}";
    }
    out += '}';
    if (!colors_.isEmpty()) {
      out += "{\\colortbl;";
      for (const QColor& color : colors_) {
        out += "\\red" + QByteArray::number(color.red()) + "\\green" + QByteArray::number(color.green()) + "\\blue" +
               QByteArray::number(color.blue()) + ';';
      }
      out += '}';
    }
    out += '\n';
    return out;
  }

  const QTextDocument& document_;
  const QFont defaultFont_;
  QByteArray body_;
  bool afterWord_ = false;
  // What a reader assumes before the first run: font 0, 12 points, no emphasis.
  RunStyle current_;
  QList<FontEntry> fonts_;  // in the order of the font table
  QHash<std::pair<QString, int>, int> fontIndexes_;
  QList<QColor> colors_;  // the colour table after its automatic entry
  QHash<QRgb, int> colorIndexes_;
};

}  // namespace

QByteArray writeRtf(const QTextDocument& document, int selectionStart, int selectionEnd) {
  const int last = std::max(document.characterCount() - 1, 0);
  const int start = std::clamp(std::min(selectionStart, selectionEnd), 0, last);
  const int end = std::clamp(std::max(selectionStart, selectionEnd), 0, last);
  return RtfWriter(document).write(start, end);
}

QByteArray writeRtf(const QTextCursor& selection) {
  if (selection.isNull()) return writeRtf(QTextDocument(), 0, 0);
  return writeRtf(*selection.document(), selection.selectionStart(), selection.selectionEnd());
}

QByteArray writeRtf(const QTextDocumentFragment& fragment) {
  QTextDocument document;
  QTextCursor(&document).insertFragment(fragment);
  return writeRtf(document, 0, document.characterCount() - 1);
}

}  // namespace korvalin::rtf
