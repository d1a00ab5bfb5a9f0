#pragma once

#include <QByteArray>
#include <QColor>
#include <QString>
#include <QTextDocument>

#include <iosfwd>
#include <memory>

namespace korvalin::rtf::test {

std::unique_ptr<QTextDocument> read(QByteArrayView rtf);

// The document's text with "\n" between paragraphs and every other character as
// stored (line breaks U+2028, no-break spaces ...).
QString rawText(const QTextDocument& document);

QByteArray dataFile(const char* name);

// How one character looks: its run's resolved font and colours and its
// paragraph's format (pixels; alignment left when none is set).
struct Look {
  QString family;
  double points = 0;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  QColor foreground;  // invalid: the automatic colour
  QColor background;  // invalid: none
  double left = 0;
  double right = 0;
  double firstLine = 0;
  double above = 0;
  double below = 0;
  int alignment = 0;
  bool operator==(const Look&) const = default;
};
Look lookAt(const QTextDocument& document, int position);
// The look of a character, or for a paragraph end only its paragraph's format:
// the format of a paragraph mark shows only in an empty paragraph.
Look comparable(const QTextDocument& document, int position);
void PrintTo(const Look& look, std::ostream* out);

}  // namespace korvalin::rtf::test

QT_BEGIN_NAMESPACE
void PrintTo(const QString& text, std::ostream* out);
QT_END_NAMESPACE
