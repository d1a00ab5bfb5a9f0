#include "app/info_page.h"

#include "app/program_facts.h"

#include <QDesktopServices>
#include <QListWidget>
#include <QMouseEvent>
#include <QAccessible>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolTip>
#include <QUrl>
#include <algorithm>
#include <functional>

#include "app/message_box.h"
#include "app/pictures/pictures.h"
#include "app/rtf/paragraph_indent.h"
#include "app/rtf/rtf_reader.h"
#include "app/rtf/rtf_writer.h"
#include "app/text_boxes.h"
#include "session/messages.h"
#include "songdata/catalogue.h"
#include "songdata/maker_contact.h"

namespace korvalin {
namespace {

const QString kMarker = QStringLiteral("[x]");

struct Link {
  const char* key;
  std::string_view display;
  const char* tip;
};
constexpr Link kLinks[] = {
    {"web", kMakerWebDisplay, "Seite anzeigen"},
    {"web2", kSecondWebDisplay, "Seite anzeigen"},
    {"mail", kMakerEmail, "E-Mail senden"},
};

QString qs(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// Tab moves from link to link; each move is told to `linkChosen`.
class LinkBrowser : public QTextBrowser {
 public:
  LinkBrowser(QWidget* parent, std::function<void()> linkChosen) : QTextBrowser(parent), linkChosen_(std::move(linkChosen)) {}

 protected:
  bool focusNextPrevChild(bool next) override {
    const bool moved = QTextBrowser::focusNextPrevChild(next);
    linkChosen_();
    return moved;
  }

 private:
  std::function<void()> linkChosen_;
};

}  // namespace

InfoPage::InfoPage(int twipsPerPixel, ProgramPaths paths, QWidget* parent)
    : PageFrame(3, twipsPerPixel, parent), paths_(std::move(paths)) {
  ListeInfo_ = new QListWidget(this);
  ListeInfo_->setObjectName(QStringLiteral("ListeInfo"));
  ListeInfo_->setAccessibleName(QStringLiteral("Inhalt"));
  setAccessibleName(QStringLiteral("Infos"));
  QFont arial(QStringLiteral("Arial"));
  arial.setPointSizeF(9.75);
  ListeInfo_->setFont(arial);
  ListeInfo_->setWordWrap(true);
  ListeInfo_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  ListeInfo_->setGeometry(twips(0, 0, 2535, 4020));
  // A title may take two lines: a rule under every topic keeps them apart.
  ListeInfo_->setStyleSheet(QStringLiteral(
      "QListWidget::item { padding: 3px 1px; border-bottom: 1px solid palette(mid); }"
      "QListWidget::item:selected { background: palette(highlight); color: palette(highlighted-text); }"));
  connect(ListeInfo_, &QListWidget::currentRowChanged, this, &InfoPage::showTopic);

  // A text browser: Tab goes from link to link and Enter opens the one chosen;
  // the mouse's links are this page's own, as they were.
  auto* browser = new LinkBrowser(this, [this] { describeChosenLink(); });
  setUpTextBox(browser, "RtfInfo", false);
  browser->setOpenLinks(false);
  browser->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard |
                                   Qt::LinksAccessibleByKeyboard);
  connect(browser, &QTextBrowser::anchorClicked, this, [this](const QUrl& link) { openLink(link.toString()); });
  connect(browser, &QTextEdit::cursorPositionChanged, this, &InfoPage::describeChosenLink);
  RtfInfo_ = browser;
  RtfInfo_->setAccessibleName(QStringLiteral("Infotext"));
  RtfInfo_->setGeometry(twips(2640, 0, 6375, 4215));
  RtfInfo_->viewport()->setMouseTracking(true);
  RtfInfo_->viewport()->installEventFilter(this);
}

void InfoPage::layoutPage(int pageWidth, int pageHeight) {
  RtfInfo_->setGeometry(RtfInfo_->x(), 0, pageWidth - RtfInfo_->x(), pageHeight);
  ListeInfo_->setGeometry(0, 0, ListeInfo_->width(), pageHeight);
}

// Cuts the information text into topics at its "[x]" markers: a topic runs from
// the line after its marker to the next marker; its first line is its title.
void InfoPage::loadTopics(const Catalogue& catalogue) {
  QTextDocument work;
  rtf::readRtfInto(QByteArrayView(catalogue.infoText.data(), static_cast<qsizetype>(catalogue.infoText.size())), work);
  rtf::indentEveryParagraph(work, 3);

  const QString text = work.toPlainText();
  infoThemen_.clear();
  ListeInfo_->clear();
  qsizetype marker = text.indexOf(kMarker, 0, Qt::CaseInsensitive);
  while (marker >= 0) {
    const qsizetype lineEnd = text.indexOf(QLatin1Char('\n'), marker);
    if (lineEnd < 0) break;
    const qsizetype start = lineEnd + 1;
    qsizetype end = text.indexOf(kMarker, start, Qt::CaseInsensitive);
    if (end < 0) end = text.size();
    QTextCursor topic(&work);
    topic.setPosition(static_cast<int>(start));
    topic.setPosition(static_cast<int>(end), QTextCursor::KeepAnchor);
    infoThemen_.append(QString::fromLatin1(rtf::writeRtf(topic)));
    qsizetype titleEnd = text.indexOf(QLatin1Char('\n'), start);
    if (titleEnd < 0 || titleEnd > end) titleEnd = end;
    ListeInfo_->addItem(text.mid(start, titleEnd - start));
    marker = text.indexOf(kMarker, start, Qt::CaseInsensitive);
  }
  if (ListeInfo_->count() > 0) ListeInfo_->setCurrentRow(0);
  RtfInfo_->viewport()->setCursor(Qt::IBeamCursor);
}

void InfoPage::showTopic(int row) {
  if (row < 0 || row >= infoThemen_.size()) return;
  const QByteArray rtf = infoThemen_[row].toLatin1();
  rtf::readRtfInto(rtf, *RtfInfo_->document());
  markLinks();
  // The program topic also tells the version and the folders this copy uses.
  if (row == 0) appendProgramFacts(*RtfInfo_->document(), paths_);
  RtfInfo_->moveCursor(QTextCursor::Start);
}

// The first occurrence of each link's text becomes an anchor named by the link's key.
void InfoPage::markLinks() {
  QTextDocument* document = RtfInfo_->document();
  for (const Link& link : kLinks) {
    const QTextCursor found = document->find(qs(link.display), 0, QTextDocument::FindCaseSensitively);
    if (found.isNull()) continue;
    // The topic's first character never belongs to a link.
    QTextCursor range(document);
    range.setPosition(std::max(found.selectionStart(), 1));
    range.setPosition(found.selectionEnd(), QTextCursor::KeepAnchor);
    QTextCharFormat anchor;
    anchor.setAnchor(true);
    anchor.setAnchorHref(QString::fromLatin1(link.key));
    range.mergeCharFormat(anchor);
  }
}

void InfoPage::detectLink(const QPoint& viewportPos) {
  const QString previous = infoLink_;
  infoLink_ = RtfInfo_->anchorAt(viewportPos);
  QString tip;
  for (const Link& link : kLinks)
    if (infoLink_ == QLatin1String(link.key)) tip = QString::fromUtf8(link.tip);
  if (tip.isEmpty()) infoLink_.clear();
  // The I-beam as over every text that can be selected, the hand over a link.
  RtfInfo_->viewport()->setCursor(infoLink_.isEmpty() ? QCursor(Qt::IBeamCursor)
                                                      : pictures::handCursor(devicePixelRatioF()));
  RtfInfo_->setToolTip(tip);
  RtfInfo_->viewport()->setToolTip(tip);
  // A link's tooltip goes when the pointer leaves the link.
  if (!previous.isEmpty() && infoLink_ != previous && QToolTip::isVisible()) QToolTip::hideText();
}

// A link chosen with Tab is selected; screen readers hear it named as a link.
void InfoPage::describeChosenLink() {
  const QTextCursor chosen = RtfInfo_->textCursor();
  QString key;
  if (chosen.hasSelection()) {
    QTextCursor firstCharacter(RtfInfo_->document());
    firstCharacter.setPosition(chosen.selectionStart() + 1);
    key = firstCharacter.charFormat().anchorHref();
  }
  QString description;
  for (const Link& link : kLinks)
    if (key == QLatin1String(link.key))
      description = QStringLiteral("Link: %1, %2 mit der Eingabetaste").arg(qs(link.display), QString::fromUtf8(link.tip));
  if (description == RtfInfo_->accessibleDescription()) return;
  RtfInfo_->setAccessibleDescription(description);
  QAccessibleEvent changed(RtfInfo_, QAccessible::DescriptionChanged);
  QAccessible::updateAccessibility(&changed);
}

void InfoPage::openLink() { openLink(infoLink_); }

void InfoPage::openLink(const QString& key) {
  QUrl address;
  if (key == QLatin1String("web")) address = QUrl(qs(kMakerWebTarget));
  else if (key == QLatin1String("web2")) address = QUrl(qs(kSecondWebTarget));
  else if (key == QLatin1String("mail")) address = QUrl(QStringLiteral("mailto:") + qs(kMakerEmail) + qs(kMailSubject));
  else return;
  // Without a browser or mail program the click would do nothing at all.
  if (!QDesktopServices::openUrl(address))
    showMessage(this, addressNotOpenedMessage(address.toDisplayString().toStdString()));
}

bool InfoPage::eventFilter(QObject* watched, QEvent* event) {
  if (watched == RtfInfo_->viewport()) {
    if (event->type() == QEvent::MouseMove) detectLink(static_cast<QMouseEvent*>(event)->position().toPoint());
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
      openLink();
  }
  return PageFrame::eventFilter(watched, event);
}

}  // namespace korvalin
