#include "app/hymnal_page.h"

#include <QPushButton>
#include <QTextEdit>
#include <algorithm>

#include "app/message_box.h"
#include "app/text_boxes.h"
#include "session/session.h"

namespace korvalin {
namespace {

int songCount(const SongList& list) {
  return static_cast<int>(std::count_if(list.keys.begin(), list.keys.end(), [](std::int32_t key) { return key > 0; }));
}

}  // namespace

HymnalPage::HymnalPage(Session& session, int twipsPerPixel, QWidget* parent)
    : PageFrame(1, twipsPerPixel, parent), session_(session) {
  for (int i = 0; i < 3; ++i) {
    Rtf1_[static_cast<std::size_t>(i)] = makeTextBox(this, "Rtf1", true);
    Rtf1_[static_cast<std::size_t>(i)]->setProperty("index", i);
    // The headings explain the page and its buttons; they are no stops on the way through it.
    Rtf1_[static_cast<std::size_t>(i)]->setFocusPolicy(Qt::ClickFocus);
  }
  // Down to the hymnal buttons: the introduction names the file type for each kind of phone.
  Rtf1_[0]->setGeometry(twips(0, 0, 9015, 1650));
  Rtf1_[1]->setGeometry(twips(1680, 1680, 7335, 1275));
  Rtf1_[2]->setGeometry(twips(1680, 3240, 7335, 1275));
  Rtf1_[0]->setAccessibleName(QStringLiteral("Einführung"));
  Rtf1_[1]->setAccessibleName(QStringLiteral("Evangelisches Gesangbuch"));
  Rtf1_[2]->setAccessibleName(QStringLiteral("Katholisches Gesangbuch"));
  setAccessibleName(QStringLiteral("Gesangbücher"));

  const struct {
    const char* caption;
    const char* tip;
    int top;
  } options[] = {{"EG", "Evangelisches Gesangbuch", 1680}, {"KG", "Katholisches Gesangbuch", 3240}};
  for (int i = 0; i < 2; ++i) {
    auto* button = new QPushButton(QString::fromUtf8(options[i].caption), this);
    button->setObjectName(QStringLiteral("OptionR0"));
    button->setProperty("index", i);
    button->setToolTip(QString::fromUtf8(options[i].tip));
    // One of the two stays down, as the session's hymnal; unlike an
    // exclusive group, both are stops for Tab.
    button->setCheckable(true);
    QFont font = button->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.6);
    button->setFont(font);
    button->setGeometry(twips(360, options[i].top, 975, 855));
    connect(button, &QPushButton::clicked, this, [this, i] { optionClicked(i); });
    OptionR0_[static_cast<std::size_t>(i)] = button;
  }
  OptionR0_[0]->setChecked(true);
}

// The counts are those of the data file, not of the hymnals' first edition.
void HymnalPage::fillHeadings() {
  const Catalogue& catalogue = session_.catalogue();
  setHeading(Rtf1_[0],
             QStringLiteral("Mit diesem Programm können Sie Lieder aus dem evangelischen und katholischen Gesangbuch "
                            "als MIDI- oder Audiodatei speichern und für Ihr Handy als Klingelton oder "
                            "Handymelodie einsetzen.\n"
                            "iPhone: M4R\n"
                            "Android: MP3 oder OGG\n"
                            "Ältere Handys: MIDI\n\n"
                            "Wählen Sie ein Gesangbuch aus und aktivieren Sie anschließend das Register »Lieder zum "
                            "Gesangbuch«:"),
             QStringLiteral("Mit diesem Programm"));
  setHeading(Rtf1_[1],
             QStringLiteral("Evangelisches Gesangbuch - Sie finden hier %1 Lieder aus dem Stammteil. Der "
                            "Stammteil umfasst die Lieder 1-535. ")
                 .arg(songCount(catalogue.egNr)),
             QStringLiteral("Evangelisches Gesangbuch"));
  setHeading(Rtf1_[2],
             QStringLiteral("Katholisches Gesangbuch »Gotteslob« - Sie finden hier %1 Lieder, die auch "
                            "im Evangelischen Gesangbuch stehen. ")
                 .arg(songCount(catalogue.kgNr)),
             QStringLiteral("Katholisches Gesangbuch »Gotteslob«"));
  // The headings are no stops for Tab: screen readers read them with what they explain.
  setAccessibleDescription(Rtf1_[0]->toPlainText());
  OptionR0_[0]->setAccessibleDescription(Rtf1_[1]->toPlainText());
  OptionR0_[1]->setAccessibleDescription(Rtf1_[2]->toPlainText());
}

void HymnalPage::refresh() {
  OptionR0_[0]->setChecked(session_.hymnal() == Hymnal::Eg);
  OptionR0_[1]->setChecked(session_.hymnal() == Hymnal::Kg);
}

void HymnalPage::optionClicked(int index) {
  const auto message = session_.chooseHymnal(index == 0 ? Hymnal::Eg : Hymnal::Kg);
  refresh();  // a click on the button that is down leaves it down
  if (message) showMessage(this, *message);
}

}  // namespace korvalin
