#include "app/help_page.h"

#include <QTextEdit>

#include "app/rtf/rtf_reader.h"
#include "app/text_boxes.h"
#include "songdata/catalogue.h"

namespace korvalin {

HelpPage::HelpPage(int twipsPerPixel, QWidget* parent) : PageFrame(4, twipsPerPixel, parent) {
  RtfHilfe_ = makeTextBox(this, "RtfHilfe", false);
  RtfHilfe_->setGeometry(twips(0, 0, 9015, 3855));
  RtfHilfe_->setAccessibleName(QStringLiteral("Hilfe"));
  setAccessibleName(QStringLiteral("Hilfe"));
}

void HelpPage::loadText(const Catalogue& catalogue) {
  rtf::readRtfInto(QByteArrayView(catalogue.hilfeText.data(), static_cast<qsizetype>(catalogue.hilfeText.size())),
                   *RtfHilfe_->document());
  indentParagraphs(RtfHilfe_);
}

}  // namespace korvalin
