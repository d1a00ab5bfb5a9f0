// The help and information texts of the data file, as the main window shows them.
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>

#include <gtest/gtest.h>

#include "app/rtf/paragraph_indent.h"
#include "app/rtf/rtf_writer.h"
#include "app/rtf/windows1252.h"
#include "rtf_test_support.h"

namespace korvalin::rtf::test {
namespace {

class RtfFile : public testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    source_ = dataFile(GetParam());
    ASSERT_FALSE(source_.isEmpty()) << "cannot read " << GetParam();
    document_ = read(source_);
    text_ = rawText(*document_);
  }
  QByteArray source_;
  std::unique_ptr<QTextDocument> document_;
  QString text_;
};

TEST_P(RtfFile, NoRtfLeaksIntoTheText) {
  static const QRegularExpression leftover(
      R"([\\{}]|\b(rtf1|ansi|ansicpg1252|deff0|fonttbl|colortbl|fswiss|Arial|red0|blue128|pard?|plain|tab|b0|f0|fs\d+|cf\d+)\b)");
  const QRegularExpressionMatch match = leftover.match(text_);
  EXPECT_FALSE(match.hasMatch()) << "found \"" << match.captured().toStdString() << "\" in: "
                                 << text_.mid(std::max<qsizetype>(match.capturedStart() - 40, 0), 80).toStdString();
}

// Every \'hh of the source stands in the text as its Windows-1252 character, and
// nothing else outside ASCII does.
TEST_P(RtfFile, HexEscapesDecoded) {
  for (int byte = 0x80; byte <= 0xFF; ++byte) {
    const QByteArray escape = "\\'" + QByteArray::number(byte, 16);
    const QByteArray upperEscape = escape.toUpper();
    const auto inSource = source_.count(escape) + (upperEscape == escape ? 0 : source_.count(upperEscape));
    const QChar character(windows1252ToUnicode(static_cast<unsigned char>(byte)));
    EXPECT_EQ(text_.count(character), inSource) << "byte " << escape.constData();
  }
  EXPECT_FALSE(text_.contains(QChar::ReplacementCharacter));
  EXPECT_EQ(text_.count(u'?'), source_.count('?'));
}

TEST_P(RtfFile, OneParagraphPerPar) {
  static const QRegularExpression par(R"(\\par(?![a-z]))");
  EXPECT_EQ(document_->blockCount(), QString::fromLatin1(source_).count(par) + 1);
}

// Bulleted and numbered lines, laid out as in the window (3 pixels in, a narrow
// box): the bullet stands at the text's left edge and wrapped lines start under
// the text after the tab, not under the bullet.
TEST_P(RtfFile, HangingIndent) {
  indentEveryParagraph(*document_, 3);
  document_->setTextWidth(300);
  document_->size();  // lays the text out
  static const QRegularExpression listLine(QStringLiteral("^(\u2022|[0-9]+\\.)?\t"));
  const auto xOf = [](const QTextBlock& block, int line, int position) {
    return block.layout()->position().x() + block.layout()->lineAt(line).cursorToX(position);
  };
  qreal bodyLeft = -1;
  int wrapped = 0;
  for (QTextBlock block = document_->begin(); block.isValid(); block = block.next()) {
    const QString text = block.text();
    EXPECT_FALSE(text.startsWith(u"- ")) << "a list line without bullet and tab: " << text.left(60).toStdString();
    if (!listLine.match(text).hasMatch()) {
      if (bodyLeft < 0 && !text.isEmpty()) bodyLeft = xOf(block, 0, 0);
      continue;
    }
    SCOPED_TRACE(text.left(60).toStdString());
    EXPECT_NEAR(xOf(block, 0, 0), bodyLeft, 0.5) << "the bullet stands at the text's edge";
    if (block.layout()->lineCount() < 2) continue;
    ++wrapped;
    const int afterTab = static_cast<int>(text.indexOf(u'\t')) + 1;
    const QTextLine second = block.layout()->lineAt(1);
    EXPECT_NEAR(xOf(block, 1, second.textStart()), xOf(block, 0, afterTab), 0.5);
  }
  EXPECT_GT(wrapped, 0) << "no list line wraps at this width";
}

INSTANTIATE_TEST_SUITE_P(, RtfFile, testing::Values("hilfe.rtf", "info.rtf"),
                         [](const auto& name) { return std::string(name.param).substr(0, 4); });

TEST(RealTexts, HelpHeadingAndBody) {
  const auto document = read(dataFile("hilfe.rtf"));
  const QString text = rawText(*document);
  ASSERT_TRUE(text.startsWith(u"Hilfe zu Korvalin\n\nMit Korvalin machen Sie aus Liedern des Evangelischen "
                              u"Gesangbuchs und des katholischen Gesangbuchs „Gotteslob“ MIDI-Dateien"))
      << text.left(200).toStdString();
  const Look heading = lookAt(*document, 0);
  EXPECT_TRUE(heading.bold);
  EXPECT_EQ(heading.points, 14.0);
  EXPECT_EQ(heading.foreground, QColor(0, 0, 128));
  EXPECT_EQ(heading.family, QStringLiteral("Arial"));
  const Look body = lookAt(*document, static_cast<int>(text.indexOf(u"Mit Korvalin")));
  EXPECT_FALSE(body.bold);
  EXPECT_EQ(body.points, 10.0);
  EXPECT_FALSE(body.foreground.isValid());
  EXPECT_TRUE(text.contains(u"1.\tWählen Sie auf der Seite „Gesangbücher“ ein Gesangbuch"));
}

// The paragraphs of the first information topic have space between them.
TEST(RealTexts, ProgramTopicSpaced) {
  const auto document = read(dataFile("info.rtf"));
  const QTextBlock first = document->findBlock(static_cast<int>(rawText(*document).indexOf(u"Mit Korvalin machen")));
  ASSERT_TRUE(first.isValid());
  int paragraphs = 0;
  for (QTextBlock block = first; block.isValid() && !block.text().isEmpty(); block = block.next(), ++paragraphs) {
    SCOPED_TRACE(block.text().left(40).toStdString());
    EXPECT_GE(block.blockFormat().bottomMargin(), 6.0);
  }
  EXPECT_GE(paragraphs, 3);
}

// The licence topic names the program's licence and where its full text lies.
TEST(RealTexts, LicenceTopic) {
  const QString text = rawText(*read(dataFile("info.rtf")));
  const qsizetype topic = text.indexOf(u"Lizenz\n");
  ASSERT_GE(topic, 0);
  const QString licence = text.mid(topic, text.indexOf(u"[x]", topic, Qt::CaseInsensitive) - topic);
  for (const char16_t* words : {u"freie Software", u"GNU General Public License (GPL), Version 3 oder nach Ihrer Wahl jeder späteren Version",
                                u"ohne jede Gewährleistung", u"Datei LICENSE", u"/usr/share/common-licenses/GPL-3",
                                u"Die Melodien sind gemeinfrei"}) {
    SCOPED_TRACE(QString::fromUtf16(words).toStdString());
    EXPECT_TRUE(licence.contains(QString::fromUtf16(words)));
  }
  EXPECT_FALSE(text.contains(u"kostenlose Software"));
}

// The window cuts the information text into topics at its "[x]" lines and keeps
// each topic as RTF; read back, a topic looks as it did in the whole text.
TEST(RealTexts, TopicsSurviveCutOut) {
  const QByteArray source = dataFile("info.rtf");
  const auto document = read(source);
  const QString text = rawText(*document);
  const QString marker = QStringLiteral("[x]");
  int topics = 0;
  for (qsizetype at = text.indexOf(marker, 0, Qt::CaseInsensitive); at >= 0; ++topics) {
    const int start = static_cast<int>(text.indexOf(u'\n', at) + 1);
    at = text.indexOf(marker, start, Qt::CaseInsensitive);
    const int end = at < 0 ? static_cast<int>(text.size()) : static_cast<int>(at);
    QTextCursor selection(document.get());
    selection.setPosition(start);
    selection.setPosition(end, QTextCursor::KeepAnchor);

    const auto topic = read(writeRtf(selection));
    ASSERT_EQ(rawText(*topic), text.mid(start, end - start)) << "topic " << topics;
    for (int i = 0; i < end - start; ++i) {
      ASSERT_EQ(comparable(*topic, i), comparable(*document, start + i)) << "topic " << topics << " character " << i;
    }
  }
  EXPECT_EQ(topics, source.count("[x]"));
  EXPECT_GE(topics, 2);
}

}  // namespace
}  // namespace korvalin::rtf::test
