// An independent reader, the Debian tool unrtf, must find in the writer's output
// the same words the document holds.
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextCursor>

#include <gtest/gtest.h>

#include "app/rtf/rtf_writer.h"
#include "rtf_test_support.h"

namespace korvalin::rtf::test {
namespace {

QStringList words(const QString& text) {
  static const QRegularExpression space(QStringLiteral("[\\s\\x{00A0}\\x{2028}\\x{2029}]+"));
  return text.split(space, Qt::SkipEmptyParts);
}

// unrtf's HTML keeps every character (as entities where needed); its plain text
// output drops some, so the HTML is read and turned into text.
QString textByUnrtf(const QByteArray& rtf) {
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("selection.rtf"));
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(rtf) != rtf.size()) return {};
  file.close();
  QProcess unrtf;
  unrtf.start(QStringLiteral(KORVALIN_UNRTF), {QStringLiteral("--html"), path});
  if (!unrtf.waitForFinished(30'000) || unrtf.exitCode() != 0) return {};
  QTextDocument html;
  html.setHtml(QString::fromUtf8(unrtf.readAllStandardOutput()));
  return html.toPlainText();
}

std::unique_ptr<QTextDocument> sample() {
  auto document = std::make_unique<QTextDocument>();
  QTextCursor cursor(document.get());
  QTextCharFormat bold;
  bold.setFontWeight(QFont::Bold);
  cursor.insertText(QStringLiteral("Grüße aus Köln"), bold);
  cursor.insertBlock();
  cursor.insertText(QStringLiteral("„Gotteslob“ kostet 5 € – ł → \U0001F600 {Klammer} Pfad\\Name\tTab\u2028Zeile"));
  return document;
}

TEST(RtfUnrtf, ReadsTheSameWords) {
  ASSERT_TRUE(QFile::exists(QStringLiteral(KORVALIN_UNRTF)))
      << KORVALIN_UNRTF << " is missing: install the Debian package unrtf";
  const auto help = read(dataFile("hilfe.rtf"));
  ASSERT_GT(help->characterCount(), 1000);
  const auto mixed = sample();
  for (const QTextDocument* document : {help.get(), mixed.get()}) {
    const QByteArray rtf = writeRtf(*document, 0, document->characterCount() - 1);
    const QString unrtfText = textByUnrtf(rtf);
    ASSERT_FALSE(unrtfText.isEmpty()) << "unrtf could not read: " << rtf.left(300).toStdString();
    EXPECT_EQ(words(unrtfText), words(rawText(*document)));
  }
}

}  // namespace
}  // namespace korvalin::rtf::test
