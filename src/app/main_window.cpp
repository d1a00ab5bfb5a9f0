#include "app/main_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QLoggingCategory>
#include <QMenu>
#include <QMouseEvent>
#include <QTabBar>

#include "app/help_page.h"
#include "app/hymnal_page.h"
#include "app/info_page.h"
#include "app/message_box.h"
#include "app/pictures/pictures.h"
#include "app/songs_page.h"
#include "app/startup_log.h"
#include "app/widgets/accessibility.h"
#include "app/widgets/focus_outline.h"
#include "app/widgets/screen_units.h"

namespace korvalin {
namespace {

constexpr int kClientWidthTwips = 9375;
constexpr int kClientHeightTwips = 6390;
constexpr int kTitleHeightTwips = 1110;
constexpr int kPageHeightTwips = 4455;

}  // namespace

pfGesangbuch::pfGesangbuch(ProgramPaths paths, Catalogue catalogue, PreviewPlayer& player,
                           const AudioFileWriter& audioWriter, QWidget* parent)
    : QWidget(parent),
      paths_(std::move(paths)),
      session_(std::move(catalogue),
               SessionFiles{paths_.dataFile, paths_.previewFile, paths_.exportFolder, paths_.installed,
                            paths_.settingsFile},
               player) {
  installAccessibility();
  installFocusOutline();
  setObjectName(QStringLiteral("pfGesangbuch"));
  setAccessibleRole(this, QAccessible::Window);
  session_.setAudioWriter(&audioWriter);
  // Twips per pixel from the screen's logical resolution, as the page places are given in twips.
  twipsPerPixel_ = screenTwipsPerPixel();
  setWindowTitle(QString::fromUtf8(texts::kWindowTitleEg.data(), static_cast<qsizetype>(texts::kWindowTitleEg.size())));
  setWindowIcon(pictures::windowIcon());
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  setFixedSize(twipsToPixels(twipsPerPixel_, 0, 0, kClientWidthTwips, kClientHeightTwips).size());
  // The page places were laid out for a small dialog font of 8 points.
  QFont dialogFont = font();
  dialogFont.setPointSizeF(8);
  setFont(dialogFont);

  buildTitleAndTabs();
  hymnalPage_ = new HymnalPage(session_, twipsPerPixel_, tabClient_);
  songsPage_ = new SongsPage(session_, twipsPerPixel_, tabClient_);
  infoPage_ = new InfoPage(twipsPerPixel_, paths_, tabClient_);
  helpPage_ = new HelpPage(twipsPerPixel_, tabClient_);
  for (QTextEdit* box : textBoxes()) {
    box->viewport()->installEventFilter(this);
    box->installEventFilter(this);
  }
  buildEditMenu();
  buildKeys();
  layoutWindow();
  session_.setObserver([this](unsigned changes) { sessionChanged(changes); });
}

// The pages go first: they refer to the session, which the members outlive
// only until this destructor ends.
pfGesangbuch::~pfGesangbuch() {
  session_.setObserver({});
  delete hymnalPage_;
  delete songsPage_;
  delete infoPage_;
  delete helpPage_;
}

void pfGesangbuch::buildTitleAndTabs() {
  BezTitel_ = new QLabel(this);
  BezTitel_->setObjectName(QStringLiteral("BezTitel"));
  BezTitel_->setAutoFillBackground(true);
  BezTitel_->setStyleSheet(QStringLiteral("background: white;"));
  BezTitel_->setFixedHeight(kTitleHeightTwips / twipsPerPixel_);

  AnzeigeTitel_ = new QLabel(this);
  AnzeigeTitel_->setObjectName(QStringLiteral("AnzeigeTitel"));
  AnzeigeTitel_->setPixmap(pictures::titlePicture(devicePixelRatioF()));
  AnzeigeTitel_->setFixedSize(619, 74);
  // The title picture only decorates: an image without a name, which screen readers pass over.
  setAccessibleRole(AnzeigeTitel_, QAccessible::Graphic);

  Bez3D_ = new QFrame(this);
  Bez3D_->setObjectName(QStringLiteral("Bez3D"));
  Bez3D_->setFrameShape(QFrame::Box);

  TabStrip1_ = new QTabBar(this);
  TabStrip1_->setObjectName(QStringLiteral("TabStrip1"));
  TabStrip1_->setIconSize(QSize(20, 20));
  TabStrip1_->setExpanding(false);
  TabStrip1_->setDrawBase(false);
  const struct {
    const char* caption;
    const char* key;
    const char* tip;
    pictures::Picture picture;
  } tabs[] = {
      {"Gesangbücher", "Gesangbuch", "Gesangbuch auswählen", pictures::Picture::Gesangbuecher},
      {"Lieder zum Gesangbuch", "Lieder", "Lieder zum Gesangbuch anzeigen", pictures::Picture::Lieder},
      {"Infos  ", "Infos", "Weitere Informationen", pictures::Picture::Infos},
      {"Hilfe  ", "Hilfe", "Hilfe zum Programm", pictures::Picture::Hilfe},
  };
  for (const auto& tab : tabs) {
    const int index = TabStrip1_->addTab(pictures::icon(tab.picture), QString::fromUtf8(tab.caption));
    TabStrip1_->setTabToolTip(index, QString::fromUtf8(tab.tip));
    TabStrip1_->setTabData(index, QString::fromUtf8(tab.key));
    // Screen readers say the caption without the blanks that space the tab.
    TabStrip1_->setAccessibleTabName(index, QString::fromUtf8(tab.caption).trimmed());
  }
  TabStrip1_->setAccessibleName(QStringLiteral("Seiten"));
  connect(TabStrip1_, &QTabBar::currentChanged, this, [this](int index) { xRegisterEinrichten(index + 1); });

  tabClient_ = new QFrame(this);
  tabClient_->setObjectName(QStringLiteral("TabStrip1Client"));
  tabClient_->setFrameShape(QFrame::StyledPanel);
}

void pfGesangbuch::buildEditMenu() {
  mnuBearbeiten_ = new QMenu(QStringLiteral("Bearbeiten"), this);
  mnuBearbeiten_->setObjectName(QStringLiteral("mnuBearbeiten"));
  mnuKopieren_ = mnuBearbeiten_->addAction(QStringLiteral("&Kopieren"));
  mnuKopieren_->setObjectName(QStringLiteral("mnuBearb1"));
  mnuBearbeiten_->addSeparator()->setObjectName(QStringLiteral("mnuBearb10"));
  mnuAllesMarkieren_ = mnuBearbeiten_->addAction(QStringLiteral("Alles &markieren"));
  mnuAllesMarkieren_->setObjectName(QStringLiteral("mnuBearb11"));
  connect(mnuBearbeiten_, &QMenu::aboutToShow, this, &pfGesangbuch::updateEditMenu);
  connect(mnuKopieren_, &QAction::triggered, this, &pfGesangbuch::copySelection);
  connect(mnuAllesMarkieren_, &QAction::triggered, this, &pfGesangbuch::selectAll);
}

std::array<QTextEdit*, 6> pfGesangbuch::textBoxes() const {
  const auto& headings = hymnalPage_->headings();
  return {headings[0], headings[1], headings[2], songsPage_->heading(), infoPage_->text(), helpPage_->text()};
}

const QStringList& pfGesangbuch::infoThemen() const { return infoPage_->infoThemen(); }

QString pfGesangbuch::infoLink() const { return infoPage_->infoLink(); }

// Fits title band, tab strip, pages and song lists to the client area.
void pfGesangbuch::layoutWindow() {
  if (isMinimized()) return;
  const int w = width();
  const int h = height();
  const int t = BezTitel_->height() + 4;
  BezTitel_->setGeometry(0, 0, w, BezTitel_->height());
  AnzeigeTitel_->move((w - AnzeigeTitel_->width()) / 2, (BezTitel_->height() - AnzeigeTitel_->height()) / 2);
  Bez3D_->setGeometry(0, t, w, h - t);
  const int tabHeight = TabStrip1_->sizeHint().height();
  TabStrip1_->setGeometry(2, t + 2, w - 4, tabHeight);
  tabClient_->setGeometry(2, t + 2 + tabHeight - 1, w - 4, h - t - 4 - tabHeight + 1);
  const int pageWidth = tabClient_->width() - 9;
  const int pageHeight = kPageHeightTwips / twipsPerPixel_;
  for (QWidget* frame : std::initializer_list<QWidget*>{hymnalPage_, songsPage_, infoPage_, helpPage_})
    frame->setGeometry(4, 4, pageWidth, pageHeight);
  songsPage_->layoutLists(pageHeight);
  helpPage_->text()->setGeometry(0, 0, pageWidth, pageHeight);
  infoPage_->layoutPage(pageWidth, pageHeight);
}

void pfGesangbuch::load() {
  songsPage_->fillLists();
  songsPage_->refresh(SortOrderChanged);
  xRegisterEinrichten(1);
  hymnalPage_->fillHeadings();
  songsPage_->fillHeading();
  helpPage_->loadText(session_.catalogue());
  infoPage_->loadTopics(session_.catalogue());
  songsPage_->setSoundColumnWidths();
  if (const auto message = session_.restoreSettings()) showMessage(this, *message);
}

void pfGesangbuch::shutDown() { session_.saveSettings(); }

void pfGesangbuch::sessionChanged(unsigned changes) {
  if (changes & HymnalChanged) {
    const std::string_view title = session_.windowTitle();
    setWindowTitle(QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size())));
    hymnalPage_->refresh();
  }
  songsPage_->refresh(changes);
}

void pfGesangbuch::xRegisterEinrichten(int ind) {
  if (ind == aktivesRegister_) return;
  aktivesRegister_ = ind;
  const std::array<QWidget*, 4> pages{hymnalPage_, songsPage_, infoPage_, helpPage_};
  for (QWidget* frame : pages) frame->hide();
  if (ind >= 1 && ind <= 4) pages[static_cast<std::size_t>(ind - 1)]->show();
}

void pfGesangbuch::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  layoutWindow();
}

void pfGesangbuch::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!firstShowLogged_ && startupTimer_.isValid()) {
    firstShowLogged_ = true;
    qCInfo(lcStartup, "startup: window shown after %.1f ms", static_cast<double>(startupTimer_.nsecsElapsed()) / 1e6);
  }
}

void pfGesangbuch::closeEvent(QCloseEvent* event) {
  shutDown();
  event->accept();
}

bool pfGesangbuch::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress)
    for (QTextEdit* box : textBoxes())
      if (watched == box && textBoxKey(box, *static_cast<QKeyEvent*>(event))) return true;
  if (event->type() == QEvent::MouseButtonPress) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    for (QTextEdit* box : textBoxes()) {
      if (watched != box->viewport()) continue;
      textBoxPressed(box, mouse->button(), mouse->globalPosition().toPoint());
      if (mouse->button() == Qt::RightButton) return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace korvalin
