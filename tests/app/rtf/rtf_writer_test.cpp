// The writer: how characters are written, and that what it writes reads back to
// the same text and formatting.
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>

#include <gtest/gtest.h>

#include "app/rtf/rtf_writer.h"
#include "rtf_test_support.h"

namespace korvalin::rtf::test {
namespace {

QByteArray writeText(const QString& text) {
  QTextDocument document;
  QTextCursor(&document).insertText(text);
  return writeRtf(document, 0, document.characterCount() - 1);
}

struct Encoding {
  std::u16string_view text;
  const char* written;
};

TEST(RtfWriter, Cp1252OrUnicode) {
  const Encoding cases[] = {
      {u"€", R"(\'80)"},         {u"„", R"(\'84)"},          {u"“", R"(\'93)"},
      {u"ä", R"(\'e4)"},         {u"ß", R"(\'df)"},          {u"ł", R"(\u322?)"},
      {u"→", R"(\u8594?)"},      {u"\uFB01", R"(\u-1279?)"}, {u"\U0001F600", R"(\u-10179?\u-8704?)"},
      {u"{}\\", R"(\{\}\\)"},    {u"a\tb", R"(a\tab b)"},    {u"a\u2028b", R"(a\line b)"},
      {u"a\nb", "a\\par\n"},
  };
  for (const Encoding& c : cases) {
    const QString text = QString::fromUtf16(c.text.data(), static_cast<qsizetype>(c.text.size()));
    const QByteArray rtf = writeText(text);
    EXPECT_TRUE(rtf.contains(c.written)) << text.toStdString() << " gave " << rtf.toStdString();
  }
}

TEST(RtfWriter, WritesAsciiRtfWithHeader) {
  const QByteArray rtf = writeText(QStringLiteral("Grüße „zitiert“ ł → \U0001F600"));
  EXPECT_TRUE(rtf.startsWith(R"({\rtf1\ansi\ansicpg1252\deff0)")) << rtf.toStdString();
  EXPECT_TRUE(rtf.contains(R"({\fonttbl{\f0)")) << rtf.toStdString();
  EXPECT_TRUE(std::all_of(rtf.begin(), rtf.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }));
  EXPECT_TRUE(rtf.trimmed().endsWith('}'));
}

// Four paragraphs with every kind of formatting the reader knows.
std::unique_ptr<QTextDocument> formattedDocument() {
  auto document = std::make_unique<QTextDocument>();
  document->setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 10));
  QTextCursor cursor(document.get());

  QTextBlockFormat heading;
  heading.setAlignment(Qt::AlignHCenter);
  heading.setLeftMargin(20);
  cursor.setBlockFormat(heading);
  QTextCharFormat title;
  title.setFontWeight(QFont::Bold);
  title.setFontPointSize(14);
  title.setForeground(QColor(0, 0, 128));
  cursor.insertText(QStringLiteral("Überschrift"), title);

  QTextBlockFormat body;
  body.setAlignment(Qt::AlignJustify);
  body.setLeftMargin(30);
  body.setRightMargin(10);
  body.setTextIndent(-10);
  body.setTopMargin(5);
  body.setBottomMargin(3);
  cursor.insertBlock(body, QTextCharFormat());
  cursor.insertText(QStringLiteral("Normal „zitiert“ kostet 5 € – "));
  QTextCharFormat italic;
  italic.setFontItalic(true);
  cursor.insertText(QStringLiteral("kursiv"), italic);
  QTextCharFormat underlined;
  underlined.setFontUnderline(true);
  underlined.setForeground(QColor(200, 0, 0));
  cursor.insertText(QStringLiteral(" unterstrichen"), underlined);
  cursor.insertText(QStringLiteral(" ł → \U0001F600 {x}\\\tEnde\u2028neue Zeile"), QTextCharFormat());

  QTextCharFormat large;
  large.setFontPointSize(20);
  cursor.insertBlock(QTextBlockFormat(), large);  // an empty paragraph of 20 points

  QTextBlockFormat right;
  right.setAlignment(Qt::AlignRight);
  cursor.insertBlock(right, QTextCharFormat());
  QTextCharFormat marked;
  marked.setFontFamilies({QStringLiteral("DejaVu Serif")});
  marked.setFontPointSize(9.5);
  marked.setBackground(QColor(255, 255, 0));
  cursor.insertText(QStringLiteral("Schluss"), marked);
  return document;
}

struct Selection {
  const char* name;
  int start;
  int end;  // -1: the end of the document
};

TEST(RtfWriter, SelectionsReadBack) {
  const auto document = formattedDocument();
  const QString text = rawText(*document);
  const int last = document->characterCount() - 1;
  const int secondParagraph = document->findBlockByNumber(1).position();
  const int fourthParagraph = document->findBlockByNumber(3).position();
  const Selection selections[] = {
      {"whole document", 0, -1},
      {"middle of the first to middle of the last paragraph", 4, last - 3},
      {"whole paragraphs with their ends", secondParagraph, fourthParagraph},
      {"one character", 3, 4},
      {"nothing", 5, 5},
  };
  for (const Selection& selection : selections) {
    SCOPED_TRACE(selection.name);
    const int end = selection.end < 0 ? last : selection.end;
    const QByteArray rtf = writeRtf(*document, selection.start, end);
    const auto copy = read(rtf);
    ASSERT_EQ(rawText(*copy), text.mid(selection.start, end - selection.start)) << rtf.toStdString();
    for (int i = 0; i < end - selection.start; ++i) {
      EXPECT_EQ(comparable(*copy, i), comparable(*document, selection.start + i)) << "character " << i;
    }
  }
}

TEST(RtfWriter, EmptyParagraphKeepsItsSize) {
  const auto document = formattedDocument();
  const QByteArray rtf = writeRtf(*document, 0, document->characterCount() - 1);
  const auto copy = read(rtf);
  EXPECT_EQ(copy->findBlockByNumber(2).charFormat().fontPointSize(), 20.0) << rtf.toStdString();
}

TEST(RtfWriter, CursorAndFragment) {
  const auto document = formattedDocument();
  const QString text = rawText(*document);
  const int italic = static_cast<int>(text.indexOf(u"kursiv"));
  QTextCursor backwards(document.get());
  backwards.setPosition(italic + 3);
  backwards.setPosition(2, QTextCursor::KeepAnchor);
  EXPECT_EQ(writeRtf(backwards), writeRtf(*document, 2, italic + 3));

  const auto fromFragment = read(writeRtf(backwards.selection()));
  EXPECT_EQ(rawText(*fromFragment), text.mid(2, italic + 1));
  EXPECT_TRUE(lookAt(*fromFragment, 0).bold);
  EXPECT_TRUE(lookAt(*fromFragment, italic - 2).italic);
}

}  // namespace
}  // namespace korvalin::rtf::test
