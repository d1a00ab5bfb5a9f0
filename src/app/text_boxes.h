#pragma once

#include <QString>

class QTextEdit;
class QWidget;

namespace korvalin {

// A read-only rich text box; `buttonFace` boxes are headings on the page's
// colour without frame or scroll bar, selectable by mouse only (no caret).
QTextEdit* makeTextBox(QWidget* parent, const char* name, bool buttonFace);
// The same for a box made elsewhere (a text browser, whose links the keyboard reaches).
void setUpTextBox(QTextEdit* box, const char* name, bool buttonFace);

// A plain text with its first occurrence of `bold` set in bold.
void setHeading(QTextEdit* box, const QString& text, const QString& bold);

// Every paragraph of the box moves 3 pixels right.
void indentParagraphs(QTextEdit* box);

}  // namespace korvalin
