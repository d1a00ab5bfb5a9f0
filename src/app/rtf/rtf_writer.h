#pragma once

#include <QByteArray>

class QTextCursor;
class QTextDocument;
class QTextDocumentFragment;

namespace korvalin::rtf {

// RTF of the characters from `selectionStart` up to `selectionEnd` (excluded) of
// `document`: every paragraph touched with its indents, spacing and alignment,
// the runs with font, size, bold, italic, underline and colours. A selected
// paragraph end becomes \par. Characters of Windows-1252 are written as \'hh,
// all others as \uN with a "?" for readers without Unicode.
QByteArray writeRtf(const QTextDocument& document, int selectionStart, int selectionEnd);

// The RTF of a cursor's selection.
QByteArray writeRtf(const QTextCursor& selection);

// The RTF of a fragment. Qt's fragments drop the format of their first paragraph
// unless they start at the beginning of their document; where that paragraph's
// indent matters, write the selection through a cursor instead.
QByteArray writeRtf(const QTextDocumentFragment& fragment);

}  // namespace korvalin::rtf
