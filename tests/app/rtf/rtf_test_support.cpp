#include "rtf_test_support.h"

#include <QFile>
#include <QTextBlock>

#include <ostream>

#include "app/rtf/rtf_reader.h"

namespace korvalin::rtf::test {

std::unique_ptr<QTextDocument> read(QByteArrayView rtf) {
  auto document = std::make_unique<QTextDocument>();
  readRtfInto(rtf, *document);
  return document;
}

QString rawText(const QTextDocument& document) {
  return document.toRawText().replace(QChar::ParagraphSeparator, u'\n');
}

QByteArray dataFile(const char* name) {
  QFile file(QStringLiteral(KORVALIN_DATA_SOURCE_DIR "/") + QLatin1String(name));
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

Look lookAt(const QTextDocument& document, int position) {
  const QTextBlock block = document.findBlock(position);
  QTextCharFormat format = block.charFormat();
  for (auto it = block.begin(); !it.atEnd(); ++it) {
    if (it.fragment().contains(position)) format = it.fragment().charFormat();
  }
  const QFont font = format.font().resolve(document.defaultFont());
  const QTextBlockFormat paragraph = block.blockFormat();
  const auto colorOf = [](const QBrush& brush) { return brush.style() == Qt::NoBrush ? QColor() : brush.color(); };
  const int alignment = static_cast<int>(paragraph.alignment() & Qt::AlignHorizontal_Mask);
  return {
      .family = font.families().value(0, font.family()),
      .points = font.pointSizeF(),
      .bold = font.bold(),
      .italic = font.italic(),
      .underline = format.fontUnderline(),
      .foreground = colorOf(format.foreground()),
      .background = colorOf(format.background()),
      .left = paragraph.leftMargin(),
      .right = paragraph.rightMargin(),
      .firstLine = paragraph.textIndent(),
      .above = paragraph.topMargin(),
      .below = paragraph.bottomMargin(),
      .alignment = alignment == 0 ? static_cast<int>(Qt::AlignLeft) : alignment,
  };
}

Look comparable(const QTextDocument& document, int position) {
  Look look = lookAt(document, position);
  const QTextBlock block = document.findBlock(position);
  if (block.length() > 1 && position == block.position() + block.length() - 1) {
    Look paragraphOnly;
    paragraphOnly.left = look.left;
    paragraphOnly.right = look.right;
    paragraphOnly.firstLine = look.firstLine;
    paragraphOnly.above = look.above;
    paragraphOnly.below = look.below;
    paragraphOnly.alignment = look.alignment;
    look = paragraphOnly;
  }
  return look;
}

namespace {
std::string colorName(const QColor& color) { return color.isValid() ? color.name().toStdString() : "none"; }
}  // namespace

void PrintTo(const Look& look, std::ostream* out) {
  *out << look.family.toStdString() << ' ' << look.points << "pt" << (look.bold ? " bold" : "")
       << (look.italic ? " italic" : "") << (look.underline ? " underline" : "") << " colour "
       << colorName(look.foreground) << " on " << colorName(look.background) << ", paragraph "
       << look.left << '/' << look.right << '/' << look.firstLine << '/' << look.above << '/' << look.below
       << " align " << look.alignment;
}

}  // namespace korvalin::rtf::test

QT_BEGIN_NAMESPACE
void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
QT_END_NAMESPACE
