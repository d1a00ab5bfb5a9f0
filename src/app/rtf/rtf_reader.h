#pragma once

#include <QByteArrayView>

class QTextDocument;

namespace korvalin::rtf {

// Replaces the content of `document` with the rich text `rtf`: paragraphs with
// their indents, spacing and alignment; bold, italic, underlined, sized, coloured
// runs in the fonts of the font table; tabs and line breaks. \'hh is read as
// Windows-1252, \uN as UTF-16. Destinations that hold no text of the document are
// skipped. Damaged input gives whatever text can be made of it, in linear time.
// The document's tab stop distance follows \deftab (720 twips when absent).
void readRtfInto(QByteArrayView rtf, QTextDocument& document);

}  // namespace korvalin::rtf
