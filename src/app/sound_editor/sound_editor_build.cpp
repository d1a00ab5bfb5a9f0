// The controls of the sound editor and their places.
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QStyledItemDelegate>
#include <QTextDocument>
#include <QTextEdit>

#include "app/pictures/pictures.h"
#include "app/widgets/accessibility.h"
#include "app/widgets/key_hints.h"
#include "session/spoken_values.h"
#include "app/widgets/screen_units.h"
#include "app/sound_editor/sound_editor.h"
#include "sounds/instrument_table.h"

namespace korvalin {
namespace {

// The dialog itself is laid out in pixels.
constexpr int kMargin = 8;
constexpr int kRtfTop = 8;
constexpr int kRtfHeight = 48;
constexpr int kLineTop = 60;
constexpr int kFrameTop = 68;
constexpr int kFrameWidth = 337;
constexpr int kDialogWidth = 3 * kMargin + 2 * kFrameWidth;
constexpr int kBottomRowGap = 16;
constexpr int kBelowBottomRow = 8;
constexpr int kPictureButtonWidth = 41;
constexpr int kButtonHeight = 25;
constexpr int kTextButtonWidth = 81;
constexpr int kButtonGap = 4;

// Inside the frames places are in twips.
constexpr int kLabelTop = 300;
constexpr int kLabelHeight = 240;
constexpr int kListTop = 540;
constexpr int kGroupLeft = 120;
constexpr int kGroupWidth = 2220;
constexpr int kInstrumentLeft = 2460;
constexpr int kInstrumentWidth = 2475;
constexpr int kPictureButtonWidthTwips = 615;
constexpr int kPictureButtonHeightTwips = 375;
constexpr int kBelowInstrumentList = 240;
constexpr int kVolumeValueLeft = 4395;
constexpr int kVolumeValueWidth = 540;
constexpr int kSliderHeight = 330;
constexpr int kLabelAboveSlider = 45;

constexpr int kVolumeMin = 50;
constexpr int kVolumeMax = 127;

// Rows exactly one text line high, as in the system's list boxes, so that the list
// heights below leave room for all sixteen groups and all eight instruments.
class LineHighDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    return {QStyledItemDelegate::sizeHint(option, index).width(), option.fontMetrics.height()};
  }
};

QLabel* makeLabel(QWidget* parent, const char* name, int index, const QString& text, const QString& tip) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QString::fromLatin1(name));
  if (index >= 0) label->setProperty("index", index);
  label->setToolTip(tip);
  return label;
}

QListWidget* makeChoiceList(QWidget* parent, const char* name, int index) {
  auto* list = new QListWidget(parent);
  list->setObjectName(QString::fromLatin1(name));
  list->setProperty("index", index);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->setUniformItemSizes(true);
  list->setItemDelegate(new LineHighDelegate(list));
  list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list->setTextElideMode(Qt::ElideNone);
  list->setMouseTracking(true);
  list->viewport()->setMouseTracking(true);
  // Like a system list box, a single-choice list never loses its selection to a Ctrl-click.
  QObject::connect(list, &QListWidget::itemSelectionChanged, list, [list] {
    if (list->selectedItems().isEmpty() && list->currentItem()) list->currentItem()->setSelected(true);
  });
  return list;
}

QPushButton* makePictureButton(QWidget* parent, const char* name, int index, pictures::Picture picture,
                               const QString& tip) {
  auto* button = new QPushButton(parent);
  button->setObjectName(QString::fromLatin1(name));
  if (index >= 0) button->setProperty("index", index);
  button->setIcon(pictures::icon(picture));
  button->setIconSize(pictures::pictureSize(picture));
  button->setToolTip(tip);
  return button;
}

QFrame* makeLine(QWidget* parent, const char* name, QPalette::ColorRole colour) {
  auto* line = new QFrame(parent);
  line->setObjectName(QString::fromLatin1(name));
  line->setFrameShape(QFrame::NoFrame);
  line->setAutoFillBackground(true);
  QPalette palette = line->palette();
  palette.setColor(QPalette::Window, palette.color(colour));
  line->setPalette(palette);
  return line;
}

}  // namespace

QRect GesangbuchSoundBearbeiten::twips(int left, int top, int width, int height) const {
  return twipsToPixels(twipsPerPixel_, left, top, width, height);
}

void GesangbuchSoundBearbeiten::buildControls() {
  Rtf1_ = new QTextEdit(this);
  Rtf1_->setObjectName(QStringLiteral("Rtf1"));
  Rtf1_->setAccessibleName(QStringLiteral("Anleitung"));
  Rtf1_->setReadOnly(true);
  Rtf1_->setFocusPolicy(Qt::NoFocus);
  Rtf1_->setContextMenuPolicy(Qt::NoContextMenu);
  Rtf1_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  Rtf1_->setFrameShape(QFrame::NoFrame);
  Rtf1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Rtf1_->document()->setDocumentMargin(2);
  QPalette rtfPalette = Rtf1_->palette();
  rtfPalette.setColor(QPalette::Base, rtfPalette.color(QPalette::Button));
  Rtf1_->setPalette(rtfPalette);

  Line1_ = makeLine(this, "Line1", QPalette::Dark);
  Line2_ = makeLine(this, "Line2", QPalette::Light);

  const char* frameNames[] = {"Frame1", "Frame2"};
  const char* frameCaptions[] = {"&Melodie", "&Begleitung"};
  const char* playTips[] = {"Melodie vorspielen", "Begleitung vorspielen"};
  QFont boldFont = font();
  boldFont.setBold(true);
  for (std::size_t spur = 0; spur < 2; ++spur) {
    auto* frame = new QGroupBox(QString::fromUtf8(frameCaptions[spur]), this);
    frame->setObjectName(QString::fromLatin1(frameNames[spur]));
    frame->setFont(boldFont);
    frames_[spur] = frame;

    const int i = static_cast<int>(spur);
    Bez_[2 * spur] = makeLabel(frame, "Bez", 2 * i, QStringLiteral("Gruppe:"), QStringLiteral("Instrumenten-Gruppen"));
    Bez_[2 * spur + 1] = makeLabel(frame, "Bez", 2 * i + 1, QStringLiteral("Instrumente:"),
                                   QStringLiteral("Instrumente der markierten Gruppe"));
    ListGruppe_[spur] = makeChoiceList(frame, "ListGruppe", i);
    ListInstrument_[spur] = makeChoiceList(frame, "ListInstrument", i);
    // One loudspeaker under each side's instruments: that side is played.
    BefV_[spur] = makePictureButton(frame, "BefV", i, pictures::Picture::StartMelodie, QString::fromUtf8(playTips[spur]));
  }

  QWidget* right = frames_[1];
  BezVol_ = makeLabel(right, "BezVol", -1, QStringLiteral("Begleit-&Lautstärke:"),
                      QStringLiteral("Lautstärke der Begleitung"));
  BezVolV_ = makeLabel(right, "BezVolV", -1, QString::number(kVolumeMin), QStringLiteral("Eingestellter Wert"));
  BezVolV_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  BezVolV_->setStyleSheet(QStringLiteral("color: #000080;"));
  SliderVol_ = new SpokenSlider([](int v) { return QString::fromStdString(volumeWords(v)); }, right);
  SliderVol_->setObjectName(QStringLiteral("SliderVol"));
  SliderVol_->setRange(kVolumeMin, kVolumeMax);
  SliderVol_->setPageStep(5);
  SliderVol_->setTickPosition(QSlider::NoTicks);

  // The frames' captions are bold, their contents are not.
  QFont normalFont = font();
  normalFont.setBold(false);
  for (QGroupBox* frame : frames_)
    for (QWidget* child : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) child->setFont(normalFont);

  BefV_[2] = makePictureButton(this, "BefV", 2, pictures::Picture::StartAlles,
                               QStringLiteral("Melodie und Begleitung vorspielen"));
  BefStop_ = makePictureButton(this, "BefStop", -1, pictures::Picture::Stop, QStringLiteral("Vorspielen beenden"));
  BefOk_ = new QPushButton(QStringLiteral("&OK"), this);
  BefOk_->setObjectName(QStringLiteral("BefOk"));
  BefOk_->setToolTip(QStringLiteral("Daten speichern und Fenster schließen"));
  BefOk_->setDefault(true);
  BefAbbrechen_ = new QPushButton(QStringLiteral("&Abbrechen"), this);
  BefAbbrechen_->setObjectName(QStringLiteral("BefAbbrechen"));
  BefAbbrechen_->setToolTip(QStringLiteral("Abbrechen und Fenster schließen"));

  for (QListWidget* list : {ListGruppe_[0], ListInstrument_[0], ListGruppe_[1], ListInstrument_[1]})
    list->viewport()->installEventFilter(this);
  buildKeys();
}

// Labels lead to their controls; the test buttons have keys as in the main window.
void GesangbuchSoundBearbeiten::buildKeys() {
  for (std::size_t spur = 0; spur < 2; ++spur) {
    Bez_[2 * spur]->setBuddy(ListGruppe_[spur]);
    Bez_[2 * spur + 1]->setBuddy(ListInstrument_[spur]);
  }
  BezVol_->setBuddy(SliderVol_);
  SliderVol_->setAccessibleName(QStringLiteral("Begleit-Lautstärke"));
  SliderVol_->setAccessibleDescription(BezVol_->toolTip());
  const char* const sides[] = {"Melodie", "Begleitung"};
  for (std::size_t spur = 0; spur < 2; ++spur) {
    ListGruppe_[spur]->setAccessibleName(QStringLiteral("%1: Gruppe").arg(QString::fromUtf8(sides[spur])));
    ListInstrument_[spur]->setAccessibleName(QStringLiteral("%1: Instrument").arg(QString::fromUtf8(sides[spur])));
  }
  const char* const testNames[] = {"Melodie vorspielen", "Begleitung vorspielen", "Melodie und Begleitung vorspielen"};
  for (std::size_t i = 0; i < BefV_.size(); ++i) BefV_[i]->setAccessibleName(QString::fromUtf8(testNames[i]));
  BefStop_->setAccessibleName(QStringLiteral("Stopp"));
  QList<QWidget*> order{ListGruppe_[0], ListInstrument_[0], BefV_[0], ListGruppe_[1], ListInstrument_[1],
                        BefV_[1],       SliderVol_,         BefV_[2], BefStop_,      BefOk_,
                        BefAbbrechen_};
  for (qsizetype i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
  addShortcuts(this, {QKeySequence(Qt::Key_F5)}, [this] { BefV_[0]->click(); });
  addShortcuts(this, {QKeySequence(Qt::SHIFT | Qt::Key_F5)}, [this] { BefV_[2]->click(); });
  addKeyHint(BefV_[0], QStringLiteral("F5"));
  addKeyHint(BefV_[2], QStringLiteral("Umschalt+F5"));
}

void GesangbuchSoundBearbeiten::fillGroupLists() {
  for (QListWidget* list : ListGruppe_) {
    list->clear();
    for (int g = 0; g < kInstrumentGroupCount; ++g) list->addItem(QString::fromStdString(groupDisplayName(g)));
  }
}

// Fixed places, and the heights that follow from the dialog's font.
void GesangbuchSoundBearbeiten::layoutControls() {
  const int t = twipsPerPixel_;
  const int h = QFontMetrics(font()).height();  // the height of "Äg"
  const int groupHeight = (16 * h + 4) * t;
  const int instrumentHeight = (8 * h + 4) * t;

  Rtf1_->setGeometry(kMargin, kRtfTop, kDialogWidth - 2 * kMargin, kRtfHeight);
  Line1_->setGeometry(kMargin, kLineTop, kDialogWidth - 2 * kMargin, 1);
  Line2_->setGeometry(Line1_->geometry().translated(0, 1));

  const int frameHeight = (kListTop + groupHeight + kGroupLeft) / t;
  for (std::size_t spur = 0; spur < 2; ++spur) {
    frames_[spur]->setGeometry(kMargin + static_cast<int>(spur) * (kFrameWidth + kMargin), kFrameTop, kFrameWidth,
                               frameHeight);
    Bez_[2 * spur]->setGeometry(twips(kGroupLeft, kLabelTop, kGroupWidth, kLabelHeight));
    Bez_[2 * spur + 1]->setGeometry(twips(kInstrumentLeft, kLabelTop, kInstrumentWidth, kLabelHeight));
    ListGruppe_[spur]->setGeometry(twips(kGroupLeft, kListTop, kGroupWidth, groupHeight));
    ListInstrument_[spur]->setGeometry(twips(kInstrumentLeft, kListTop, kInstrumentWidth, instrumentHeight));
    BefV_[spur]->setGeometry(twips(kInstrumentLeft, kListTop + instrumentHeight + kBelowInstrumentList,
                                   kPictureButtonWidthTwips, kPictureButtonHeightTwips));
  }

  const int sliderTop = kListTop + groupHeight - kSliderHeight;
  const int labelTop = sliderTop - kLabelAboveSlider - kLabelHeight;
  SliderVol_->setGeometry(twips(kInstrumentLeft, sliderTop, kInstrumentWidth, kSliderHeight));
  BezVol_->setGeometry(twips(kInstrumentLeft, labelTop, kVolumeValueLeft - kInstrumentLeft, kLabelHeight));
  BezVolV_->setGeometry(twips(kVolumeValueLeft, labelTop, kVolumeValueWidth, kLabelHeight));

  const int rowTop = frames_[0]->geometry().bottom() + 1 + kBottomRowGap;
  BefV_[2]->setGeometry(kMargin, rowTop, kPictureButtonWidth, kButtonHeight);
  BefStop_->setGeometry(kMargin + kPictureButtonWidth + kButtonGap, rowTop, kPictureButtonWidth, kButtonHeight);
  BefAbbrechen_->setGeometry(kDialogWidth - kMargin - kTextButtonWidth, rowTop, kTextButtonWidth, kButtonHeight);
  BefOk_->setGeometry(BefAbbrechen_->x() - kMargin - kTextButtonWidth, rowTop, kTextButtonWidth, kButtonHeight);
  setFixedSize(kDialogWidth, rowTop + kButtonHeight + kBelowBottomRow);
}

void GesangbuchSoundBearbeiten::centreOnScreen() {
  const QScreen* screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  create();  // the frame's size is known once the window exists
  QRect frame = frameGeometry();
  frame.moveCenter(screen->availableGeometry().center());
  move(frame.topLeft());
}

}  // namespace korvalin
