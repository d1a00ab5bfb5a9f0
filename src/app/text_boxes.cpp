#include "app/text_boxes.h"

#include <QTextCursor>
#include <QTextEdit>

#include "app/rtf/paragraph_indent.h"

namespace korvalin {

QTextEdit* makeTextBox(QWidget* parent, const char* name, bool buttonFace) {
  auto* box = new QTextEdit(parent);
  setUpTextBox(box, name, buttonFace);
  return box;
}

void setUpTextBox(QTextEdit* box, const char* name, bool buttonFace) {
  box->setObjectName(name);
  box->setReadOnly(true);
  box->setContextMenuPolicy(Qt::NoContextMenu);
  box->setFrameShape(buttonFace ? QFrame::NoFrame : QFrame::StyledPanel);
  if (buttonFace) {
    box->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Button));
    box->setPalette(palette);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  } else {
    box->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  }
}

void setHeading(QTextEdit* box, const QString& text, const QString& bold) {
  box->setPlainText(text);
  if (const int at = static_cast<int>(text.indexOf(bold)); at >= 0) {
    QTextCursor cursor(box->document());
    cursor.setPosition(at);
    cursor.setPosition(at + static_cast<int>(bold.size()), QTextCursor::KeepAnchor);
    QTextCharFormat format;
    format.setFontWeight(QFont::Bold);
    cursor.mergeCharFormat(format);
  }
  box->moveCursor(QTextCursor::Start);
}

void indentParagraphs(QTextEdit* box) {
  rtf::indentEveryParagraph(*box->document(), 3);
  box->moveCursor(QTextCursor::Start);
}

}  // namespace korvalin
