// The songs page: building its controls and showing the session's state in them.
#include "app/songs_page.h"

#include <QAction>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QStyle>
#include <QTabBar>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>

#include "app/message_box.h"
#include "app/pictures/pictures.h"
#include "app/text_boxes.h"
#include "app/widgets/accessibility.h"
#include "app/widgets/key_hints.h"
#include "session/spoken_values.h"
#include "app/widgets/list_tip.h"
#include "app/songs_page_actions.h"

namespace korvalin {
namespace {

constexpr int kSongTabsWidthTwips = 3240;

const SongListId kListIds[] = {{Hymnal::Eg, SortOrder::ByNumber},
                               {Hymnal::Eg, SortOrder::Alphabetical},
                               {Hymnal::Kg, SortOrder::ByNumber},
                               {Hymnal::Kg, SortOrder::Alphabetical}};
const char* const kListNames[] = {"ListeEg123", "ListeEgAz", "ListeKg123", "ListeKgAz"};

// A fixed toolbar whose pictures get the whole room.
QToolBar* makeToolBar(QWidget* parent, const char* name, Qt::Orientation orientation) {
  auto* bar = new QToolBar(parent);
  bar->setObjectName(name);
  bar->setOrientation(orientation);
  bar->setMovable(false);
  bar->setFloatable(false);
  bar->setIconSize(QSize(20, 20));
  bar->setContentsMargins(0, 0, 0, 0);
  if (bar->layout()) {
    bar->layout()->setContentsMargins(0, 0, 0, 0);
    bar->layout()->setSpacing(0);
  }
  return bar;
}

QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, const QString& tip = {}) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  if (!tip.isEmpty()) label->setToolTip(tip);
  return label;
}

QListWidget* makeSongList(QWidget* parent, const char* name) {
  auto* list = new QListWidget(parent);
  list->setObjectName(name);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->setUniformItemSizes(true);
  list->setMouseTracking(true);
  list->viewport()->setMouseTracking(true);
  list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // A cut title ends in "…", so that two long titles never look the same; the tooltip shows it whole.
  list->setTextElideMode(Qt::ElideRight);
  return list;
}

QSlider* makeSlider(QWidget* parent, const char* name, int min, int max, int value,
                    std::string (*words)(int) = nullptr) {
  auto* slider = words ? new SpokenSlider([words](int v) { return QString::fromStdString(words(v)); }, parent)
                       : new QSlider(Qt::Horizontal, parent);
  slider->setObjectName(name);
  slider->setRange(min, max);
  slider->setValue(value);
  slider->setTickPosition(QSlider::NoTicks);
  slider->setPageStep(5);
  return slider;
}

// Dark blue while enabled; a disabled label takes the palette's grey.
QLabel* makeValueLabel(QWidget* parent, const char* name, const QString& tip) {
  QLabel* label = makeLabel(parent, name, QStringLiteral("0"), tip);
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  label->setStyleSheet(QStringLiteral("QLabel:enabled { color: #000080; }"));
  return label;
}

int selectedRowOf(const QListWidget* list) {
  const auto selected = list->selectedItems();
  return selected.isEmpty() ? -1 : list->row(selected.first());
}

}  // namespace

SongsPage::SongsPage(Session& session, int twipsPerPixel, QWidget* parent)
    : PageFrame(2, twipsPerPixel, parent), session_(session) {
  buildSongLists();
  buildSearch();
  buildSongSettings();
  buildSoundList();
  buildActions();
  buildNotices();
  buildKeys();
}

void SongsPage::buildSongLists() {
  Bez3D2_ = new QFrame(this);
  Bez3D2_->setObjectName(QStringLiteral("Bez3D2"));
  Bez3D2_->setFrameShape(QFrame::Box);

  TabStrip2_ = new QTabBar(this);
  TabStrip2_->setObjectName(QStringLiteral("TabStrip2"));
  TabStrip2_->setIconSize(QSize(20, 20));
  TabStrip2_->setDrawBase(false);
  TabStrip2_->setAccessibleName(QStringLiteral("Sortierung"));
  const int byNumber = TabStrip2_->addTab(pictures::icon(pictures::Picture::NachNummer), {});
  TabStrip2_->setAccessibleTabName(byNumber, QStringLiteral("Nach Nummer"));
  TabStrip2_->setTabToolTip(byNumber, QStringLiteral("Lieder nach Nummer sortiert"));
  TabStrip2_->setTabData(byNumber, QStringLiteral("NachNr"));
  const int byTitle = TabStrip2_->addTab(pictures::icon(pictures::Picture::Alphabetisch), {});
  TabStrip2_->setAccessibleTabName(byTitle, QStringLiteral("Alphabetisch"));
  TabStrip2_->setTabToolTip(byTitle, QStringLiteral("Lieder alphabetisch sortiert"));
  TabStrip2_->setTabData(byTitle, QStringLiteral("NachAz"));
  // Mouse, keyboard and wheel all change the tab; the session decides.
  connect(TabStrip2_, &QTabBar::currentChanged, this, [this](int index) {
    if (showing_ || index < 0) return;
    session_.chooseSortOrder(index == 0 ? SortOrder::ByNumber : SortOrder::Alphabetical);
  });

  for (std::size_t i = 0; i < lists_.size(); ++i) {
    QListWidget* list = makeSongList(this, kListNames[i]);
    list->setAccessibleName(kListIds[i].order == SortOrder::ByNumber ? QStringLiteral("Lieder nach Nummer")
                                                                      : QStringLiteral("Lieder alphabetisch"));
    list->hide();
    list->installEventFilter(this);
    list->viewport()->installEventFilter(this);
    connect(list, &QListWidget::itemSelectionChanged, this, [this, list] { listSelectionChanged(list); });
    connect(list, &QListWidget::clicked, this, [this, list](const QModelIndex& index) { listClicked(list, index.row()); });
    lists_[i] = list;
  }
  lists_[0]->show();

  Rtf1_ = makeTextBox(this, "Rtf1", true);
  Rtf1_->setProperty("index", 3);
  Rtf1_->setGeometry(twips(3360, 0, 5655, 675));
  Rtf1_->setAccessibleName(QStringLiteral("Anleitung"));
  setAccessibleName(QStringLiteral("Lieder zum Gesangbuch"));
}

void SongsPage::buildSongSettings() {
  QLabel* label2 = makeLabel(this, "Label2", QStringLiteral("Liedeinstellungen:"),
                             QStringLiteral("Tonart -+ / Abspielgeschwindigkeit"));
  QFont bold = label2->font();
  bold.setBold(true);
  label2->setFont(bold);
  label2->move(twips(3360, 720, 0, 0).topLeft());
  label2->adjustSize();

  BezDatei_ = makeLabel(this, "BezDatei", {});
  BezDatei_->move(twips(6120, 720, 0, 0).topLeft());
  BezDatei_->hide();

  QLabel* transposeLabel = makeLabel(this, "BezTransponieren", QStringLiteral("Transponieren:"),
                                     QStringLiteral("Lied tiefer oder höher abspielen"));
  transposeLabel->setGeometry(twips(3360, 960, 1800, 240));
  BezTransponierenV_ =
      makeValueLabel(this, "BezTransponierenV", QStringLiteral("\"-\" = tiefer   \"+\" = höher vorspielen"));
  BezTransponierenV_->setGeometry(twips(4560, 960, 735, 240));
  SliderTransponieren_ = makeSlider(this, "SliderTransponieren", kTransposeMin, kTransposeMax, 0, transpositionWords);
  transposeLabel->setBuddy(SliderTransponieren_);
  SliderTransponieren_->setAccessibleName(QStringLiteral("Transponieren"));
  SliderTransponieren_->setAccessibleDescription(transposeLabel->toolTip());
  SliderTransponieren_->setPageStep(1);
  SliderTransponieren_->setGeometry(twips(3360, 1200, 1935, 330));

  QLabel* speedLabel = makeLabel(this, "BezSpeed", QStringLiteral("Speed:"), QStringLiteral("Abspielgeschwindigkeit"));
  speedLabel->setGeometry(twips(5880, 960, 1200, 240));
  BezSpeedV_ = makeValueLabel(this, "BezSpeedV", QStringLiteral("Eingestellte Abspielgeschwindigkeit"));
  BezSpeedV_->setGeometry(twips(7080, 960, 735, 240));
  SliderSpeed_ = makeSlider(this, "SliderSpeed", kSpeedMin, kSpeedMax, kSpeedMin, speedWords);
  speedLabel->setBuddy(SliderSpeed_);
  SliderSpeed_->setAccessibleName(QStringLiteral("Speed"));
  SliderSpeed_->setAccessibleDescription(speedLabel->toolTip());
  SliderSpeed_->setGeometry(twips(5880, 1200, 1935, 330));

  QLabel* breathLabel = makeLabel(this, "BezAtempause", QStringLiteral("Atemp.:"), QStringLiteral("Länge der Atempause"));
  BezAtempauseV_ = makeValueLabel(this, "BezAtempauseV", QStringLiteral("Eingestellter Wert"));
  SliderAtempause_ = makeSlider(this, "SliderAtempause", kBreathMin, kBreathMax, 0);
  for (QWidget* hidden : std::initializer_list<QWidget*>{breathLabel, BezAtempauseV_, SliderAtempause_}) hidden->hide();

  // While the user drags, the label follows the thumb.
  connect(SliderTransponieren_, &QSlider::sliderMoved, this,
          [this](int v) { BezTransponierenV_->setText(QString::fromStdString(transpositionText(v))); });
  connect(SliderSpeed_, &QSlider::sliderMoved, this,
          [this](int v) { BezSpeedV_->setText(QString::fromStdString(speedText(v))); });
  connect(SliderTransponieren_, &QSlider::valueChanged, this, [this](int v) {
    if (!showing_) session_.setTransposition(v);
  });
  connect(SliderSpeed_, &QSlider::valueChanged, this, [this](int v) {
    if (!showing_) session_.setSpeed(v);
  });

  QToolBar* toolbar1 = makeToolBar(this, "Toolbar1", Qt::Horizontal);
  Toolbar1_ = toolbar1;
  toolbar1->setGeometry(twips(8640, 1080, 735, 390));
}

void SongsPage::buildSoundList() {
  QLabel* soundLabel = makeLabel(this, "Bez3", QStringLiteral("Sound:"),
                                 QStringLiteral("Melodie-Instrument / Begleit-Instrument / Begleit-Lautstärke"));
  soundLabel->setProperty("index", 4);
  QFont bold = soundLabel->font();
  bold.setBold(true);
  soundLabel->setFont(bold);
  soundLabel->move(twips(3360, 1680, 0, 0).topLeft());
  soundLabel->adjustSize();

  ListView2_ = new QTreeWidget(this);
  ListView2_->setObjectName(QStringLiteral("ListView2"));
  ListView2_->setAccessibleName(QStringLiteral("Sound"));
  ListView2_->setAccessibleDescription(soundLabel->toolTip());
  ListView2_->setColumnCount(3);
  ListView2_->setHeaderLabels({QStringLiteral("Melodie-Instrument"), QStringLiteral("Begleit-Instrument"),
                               QStringLiteral("Begleit-Lautstärke")});
  ListView2_->setRootIsDecorated(false);
  ListView2_->setUniformRowHeights(true);
  ListView2_->setSelectionMode(QAbstractItemView::SingleSelection);
  ListView2_->setAllColumnsShowFocus(true);
  ListView2_->header()->setSectionsMovable(false);
  ListView2_->header()->setTextElideMode(Qt::ElideRight);
  ListView2_->setTextElideMode(Qt::ElideRight);
  ListView2_->setGeometry(twips(3360, 1920, 4935, 1935));
  connect(ListView2_, &QTreeWidget::itemSelectionChanged, this, &SongsPage::soundSelectionChanged);
  // A click on the current row still stops playback.
  connect(ListView2_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* row) {
    if (row && !soundChosenByThisPress_) session_.chooseSound(row->data(0, Qt::UserRole).toString().toInt());
  });
  ListView2_->viewport()->installEventFilter(this);
  ListView2_->installEventFilter(this);

  QToolBar* toolbar2 = makeToolBar(this, "Toolbar2", Qt::Vertical);
  Toolbar2_ = toolbar2;
  toolbar2->setGeometry(twips(8640, 1920, 375, 1710));
}

// Buttons, tool buttons, keys and tooltips of the songs page's commands.
void SongsPage::buildActions() {
  int buttonLeft = 6240;
  for (const SongsPageAction& row : songsPageActions()) {
    const QString tip = withKeyHint(QString::fromUtf8(row.tooltip), QString::fromUtf8(row.keyHint));
    QWidget* control = nullptr;
    QAction* action = nullptr;
    if (row.place == ActionPlace::Button) {
      auto* button = new QPushButton(this);
      button->setObjectName(QString::fromLatin1(row.objectName));
      if (row.index >= 0) button->setProperty("index", row.index);
      button->setToolTip(tip);
      button->setIcon(pictures::icon(row.picture));
      button->setIconSize(pictures::pictureSize(row.picture));
      button->setGeometry(twips(buttonLeft, 4080, 615, 375));
      buttonLeft += 720;
      // A preview button stays down while its preview plays.
      button->setCheckable(row.index >= 0);
      connect(button, &QPushButton::clicked, this, [this, handler = row.handler] { (this->*handler)(); });
      addShortcuts(this, row.keys, [button] { button->click(); });
      control = button;
    } else {
      QToolBar* toolbar = row.place == ActionPlace::SongToolbar ? Toolbar1_ : Toolbar2_;
      action = toolbar->addAction(pictures::icon(row.picture), {});
      action->setObjectName(QString::fromUtf8(row.objectName));
      action->setToolTip(tip);
      if (!row.keys.empty()) action->setShortcut(row.keys.front());
      connect(action, &QAction::triggered, this, [this, handler = row.handler] { (this->*handler)(); });
      control = toolbar->widgetForAction(action);
      // A toolbar's buttons take no focus of their own.
      control->setFocusPolicy(Qt::TabFocus);
    }
    control->setAccessibleName(QString::fromUtf8(row.accessibleName));
    actionControls_.push_back({control, action});
  }
  showActionsEnabled();
}

void SongsPage::showActionsEnabled() {
  const auto& rows = songsPageActions();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (!rows[i].enabled) continue;
    const bool enabled = rows[i].enabled(session_);
    if (actionControls_[i].action) actionControls_[i].action->setEnabled(enabled);
    else actionControls_[i].control->setEnabled(enabled);
  }
}

QWidget* SongsPage::actionControl(const char* objectName, int index) const {
  const auto& rows = songsPageActions();
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (std::string_view(rows[i].objectName) == objectName && rows[i].index == index) return actionControls_[i].control;
  return nullptr;
}

void SongsPage::startMelody() { befStartClicked(0); }
void SongsPage::startMelodyAndAccompaniment() { befStartClicked(1); }
void SongsPage::resetSong() { session_.resetSongSettings(); }
void SongsPage::newSound() { soundCommand(SoundCommand::Neu); }
void SongsPage::editSound() { soundCommand(SoundCommand::Bearbeiten); }
void SongsPage::deleteSound() { soundCommand(SoundCommand::Loeschen); }

void SongsPage::stopPreview() {
  session_.MCI_Stop();
  showPreviewFeedback();
}

void SongsPage::buildNotices() {
  BezMeldung_ = makeLabel(this, "BezMeldung", {});
  BezMeldung_->setGeometry(twips(3360, 4080, 2820, 375));
  BezMeldung_->setWordWrap(true);
  BezMeldung_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  BezMeldung_->setAccessibleName(QStringLiteral("Meldung"));
  noticeTimer_ = new QTimer(this);
  noticeTimer_->setSingleShot(true);
  noticeTimer_->setInterval(6000);
  connect(noticeTimer_, &QTimer::timeout, this, [this] { showNotice({}); });
  previewTimer_ = new QTimer(this);
  previewTimer_->setInterval(200);
  connect(previewTimer_, &QTimer::timeout, this, &SongsPage::showPreviewFeedback);
  typingTimer_ = new QTimer(this);
  typingTimer_->setSingleShot(true);
  typingTimer_->setInterval(static_cast<int>(TypedText::kPauseMs));
  connect(typingTimer_, &QTimer::timeout, this, [this] { showTypedStep(session_.typingPaused()); });
}

void SongsPage::showNotice(const QString& text) {
  // Long folder names wrap onto the second line and are cut there; the tooltip holds the whole line.
  BezMeldung_->setText(QFontMetrics(BezMeldung_->font()).elidedText(text, Qt::ElideMiddle, 2 * BezMeldung_->width() - 8));
  BezMeldung_->setToolTip(text);
  if (text.isEmpty()) noticeTimer_->stop();
  else noticeTimer_->start();
}

void SongsPage::showPreviewFeedback() {
  const PreviewFeedback feedback = session_.previewFeedback();
  for (int i = 0; i < 2; ++i)
    if (auto* button = qobject_cast<QPushButton*>(actionControl("BefStart", i))) button->setChecked(feedback.playingButton == i);
  if (!feedback.notice.empty()) showNotice(QString::fromStdString(feedback.notice));
  if (feedback.running) previewTimer_->start();
  else previewTimer_->stop();
  tell(feedback.message);
}

void SongsPage::fillLists() {
  for (std::size_t i = 0; i < lists_.size(); ++i) {
    const SongList& songs = session_.catalogue().list(kListIds[i].hymnal, kListIds[i].order);
    QListWidget* list = lists_[i];
    list->setUpdatesEnabled(false);
    for (std::size_t k = 0; k < songs.size(); ++k) {
      auto* item = new QListWidgetItem(QString::fromStdString(songs.texts[k]));
      item->setData(Qt::UserRole, songs.keys[k]);
      list->addItem(item);
    }
    list->setUpdatesEnabled(true);
  }
}

void SongsPage::fillHeading() {
  setHeading(Rtf1_,
             QStringLiteral("Wählen Sie ein Lied aus der Liste, markieren Sie den gewünschten Sound und "
                            "spielen Sie das Lied über die Lautsprecher-Schaltflächen vor."),
             QStringLiteral("Wählen"));
  setAccessibleDescription(Rtf1_->toPlainText());
}

// Both instrument columns as wide as the longest instrument name needs, the
// rest for the volume; its caption shows in full as the column's tooltip.
void SongsPage::setSoundColumnWidths() {
  const int w = QFontMetrics(font()).horizontalAdvance(QStringLiteral("Pad 7 (Heiligenschein)  "));
  const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  ListView2_->setColumnWidth(0, w);
  ListView2_->setColumnWidth(1, w);
  ListView2_->setColumnWidth(2, std::max(20, ListView2_->width() - 4 - scrollBar - 2 * w));
  QTreeWidgetItem* header = ListView2_->headerItem();
  for (int column = 0; column < 3; ++column) {
    header->setToolTip(column, header->text(column));
    // The header does not elide by itself: a cut caption ends in "…".
    const int room = ListView2_->columnWidth(column) - 2 * style()->pixelMetric(QStyle::PM_HeaderMargin) - 2;
    header->setText(column, QFontMetrics(ListView2_->header()->font()).elidedText(header->text(column), Qt::ElideRight, room));
  }
}

void SongsPage::layoutLists(int pageHeight) {
  const int songTabsWidth = kSongTabsWidthTwips / twipsPerPixel();
  Bez3D2_->setGeometry(0, 0, songTabsWidth + 4, pageHeight);
  const int searchHeight = Suche_->sizeHint().height();
  Suche_->setGeometry(2, 2, songTabsWidth, searchHeight);
  const int tabsTop = 2 + searchHeight + 2;
  const int sortTabHeight = TabStrip2_->sizeHint().height();
  TabStrip2_->setGeometry(2, tabsTop, songTabsWidth, sortTabHeight);
  const QRect area(2, tabsTop + sortTabHeight + 1, songTabsWidth, pageHeight - 2 - tabsTop - sortTabHeight - 1);
  for (QListWidget* list : lists_) list->setGeometry(area);
  // The line about the other hymnal stands where the empty list's first entry would.
  anderesGesangbuch_->setGeometry(area.left() + 2, area.top() + 2, area.width() - 4,
                                  anderesGesangbuch_->sizeHint().height());
}

QListWidget* SongsPage::listOf(SongListId id) const {
  for (std::size_t i = 0; i < lists_.size(); ++i)
    if (kListIds[i] == id) return lists_[i];
  return nullptr;
}

SongListId SongsPage::idOf(const QListWidget* list) const {
  for (std::size_t i = 0; i < lists_.size(); ++i)
    if (lists_[i] == list) return kListIds[i];
  return {};
}

// ---- showing the session's state

void SongsPage::refresh(unsigned changes) {
  const bool wasShowing = showing_;
  showing_ = true;
  if (changes & (HymnalChanged | SortOrderChanged)) showVisibleList();
  if (changes & (HymnalChanged | SortOrderChanged | SearchChanged)) showSearch();
  if (changes & SelectionChanged) showSelection();
  if (changes & SongChanged) showSong();
  if (changes & SoundsChanged) showSounds();
  showing_ = wasShowing;
}

void SongsPage::showVisibleList() {
  TabStrip2_->setCurrentIndex(session_.sortOrder() == SortOrder::ByNumber ? 0 : 1);
  QListWidget* visible = listOf(session_.visibleList());
  for (QListWidget* list : lists_)
    if (list != visible) list->hide();
  visible->show();
}

void SongsPage::showSelection() {
  for (std::size_t i = 0; i < lists_.size(); ++i) {
    QListWidget* list = lists_[i];
    const int row = session_.selectedRow(kListIds[i]);
    if (row == selectedRowOf(list) && row == list->currentRow()) continue;
    const QSignalBlocker blocker(list);
    if (row < 0) {
      list->setCurrentRow(-1);
      list->clearSelection();
    } else {
      list->setCurrentRow(row);
    }
    list->viewport()->update();
  }
}

void SongsPage::showSong() {
  const SongControls& c = session_.controls();
  BezDatei_->setText(QString::fromStdString(session_.song().LiedBezeichnung));
  SliderTransponieren_->setValue(c.transposition);
  SliderSpeed_->setValue(c.speed);
  SliderAtempause_->setValue(c.breathPause);
  BezTransponierenV_->setText(QString::fromStdString(c.transpositionText));
  BezSpeedV_->setText(QString::fromStdString(c.speedText));
  BezAtempauseV_->setText(QString::fromStdString(c.breathPauseText));
  for (QWidget* w : std::initializer_list<QWidget*>{SliderTransponieren_, SliderSpeed_, BezTransponierenV_, BezSpeedV_})
    w->setEnabled(c.slidersEnabled);
  SliderAtempause_->setEnabled(c.breathPauseEnabled);
  BezAtempauseV_->setEnabled(c.breathPauseEnabled);
  showActionsEnabled();
}

// Rows in the list's order, each tagged with its sound's index as text.
void SongsPage::showSounds() {
  const SoundTable& sounds = session_.sounds();
  if (sounds.Sounds != shownSounds_) {
    const QSignalBlocker blocker(ListView2_);
    ListView2_->clear();
    for (int index : sounds.rowOrder()) {
      const SoundColumns columns = soundColumns(sounds.Sounds[static_cast<std::size_t>(index)]);
      auto* row = new QTreeWidgetItem(ListView2_);
      row->setText(0, QString::fromStdString(columns.melody));
      row->setText(1, QString::fromStdString(columns.accompaniment));
      row->setText(2, QString::fromStdString(columns.volume));
      for (int column = 0; column < 3; ++column) row->setToolTip(column, row->text(column));
      row->setData(0, Qt::UserRole, QString::number(index));
    }
    shownSounds_ = sounds.Sounds;
  }
  showCurrentSound();
}

void SongsPage::showCurrentSound() {
  const QString tag = QString::number(session_.sounds().SoundNr);
  const QSignalBlocker blocker(ListView2_);
  for (int i = 0; i < ListView2_->topLevelItemCount(); ++i) {
    QTreeWidgetItem* row = ListView2_->topLevelItem(i);
    if (row->data(0, Qt::UserRole).toString() == tag) {
      ListView2_->setCurrentItem(row);
      row->setSelected(true);
      ListView2_->scrollToItem(row);
      break;
    }
  }
  ListView2_->viewport()->update();
}

// ---- the user's changes of the lists

// Keyboard, press-and-drag and clicks change the selection; a selection the
// user removed (Ctrl+click) comes back, as a song list always keeps one entry.
void SongsPage::listSelectionChanged(QListWidget* list) {
  if (showing_) return;
  const SongListId id = idOf(list);
  const int row = selectedRowOf(list);
  if (row < 0 || row == session_.selectedRow(id)) {
    refresh(SelectionChanged);
    return;
  }
  openedByThisPress_ = true;
  chooseSong(id, row);
}

// A click on the entry that is already selected opens it again (after a
// failed opening, the user retries this way).
void SongsPage::listClicked(QListWidget* list, int row) {
  if (openedByThisPress_) return;
  chooseSong(idOf(list), row);
}

void SongsPage::chooseSong(SongListId id, int row) { tell(session_.chooseSong(id, row)); }

void SongsPage::soundSelectionChanged() {
  if (showing_) return;
  const auto selected = ListView2_->selectedItems();
  const int index = selected.isEmpty() ? 0 : selected.first()->data(0, Qt::UserRole).toString().toInt();
  if (index <= 0 || index == session_.sounds().SoundNr) {
    showCurrentSound();
    return;
  }
  soundChosenByThisPress_ = true;
  session_.chooseSound(index);
}

// Digits typed into a song list choose the song of that number, letters in
// the alphabetical list the first title that starts with them.
bool SongsPage::typedIntoList(QListWidget* list, const QKeyEvent& key) {
  const QString text = key.text();
  if (text.size() != 1 || !text[0].isLetterOrNumber() || (key.modifiers() & ~Qt::ShiftModifier)) return false;
  const SongListId id = idOf(list);
  if (!text[0].isDigit() && id.order != SortOrder::Alphabetical) return false;
  if (!typingClock_.isValid()) typingClock_.start();
  typingTimer_->stop();
  showTypedStep(session_.typeIntoList(id, text.toStdString(), typingClock_.elapsed()));
  return true;
}

void SongsPage::showTypedStep(const TypedStep& step) {
  if (step.waitForPause) typingTimer_->start();
  if (!step.notice.empty()) showNotice(QString::fromStdString(step.notice));
  tell(step.message);
}

bool SongsPage::eventFilter(QObject* watched, QEvent* event) {
  if (ListView2_ && watched == ListView2_->viewport() && event->type() == QEvent::MouseButtonPress)
    soundChosenByThisPress_ = false;
  // Enter and Space on the sound list act as a click on the row under the cursor.
  if (ListView2_ && watched == ListView2_ && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (isEnterOrSpace(key->key(), key->modifiers()) && ListView2_->currentItem()) {
      session_.chooseSound(ListView2_->currentItem()->data(0, Qt::UserRole).toString().toInt());
      return true;
    }
  }
  if (watched == Suche_ && searchKey(event)) return true;
  for (QListWidget* list : lists_) {
    if (watched == list && event->type() == QEvent::KeyPress && keyIntoList(list, *static_cast<QKeyEvent*>(event)))
      return true;
    if (watched != list->viewport()) continue;
    if (event->type() == QEvent::MouseButtonPress) openedByThisPress_ = false;
    if (event->type() == QEvent::MouseMove)
      ListeTippText(list, static_cast<QMouseEvent*>(event)->position().toPoint(), list->font(),
                    [this, list](int row) { return listTipExtra(list, row); });
  }
  return PageFrame::eventFilter(watched, event);
}

void SongsPage::tell(const std::optional<Message>& message) {
  if (message) showMessage(this, *message);
}

}  // namespace korvalin
