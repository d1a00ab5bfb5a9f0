// korvalin_pictures_sheet OUTDIR: writes every picture as PNG, at 1x and 2x and
// disabled, and one contact sheet with all of them and a few real widgets
// carrying them, for looking the pictures over.

#include <QApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QLayout>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QStyleFactory>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>
#include <QWidget>

#include <cstdio>

#include "app/pictures/pictures.h"
#include "picture_names.h"

namespace {

namespace pics = korvalin::pictures;

constexpr int kSheetWidth = 1280;
const QColor kButtonFace(0xef, 0xef, 0xef);

QString nameOf(pics::Picture p) { return QString::fromLatin1(pics::testing::pictureName(p)); }

// A copy drawn one device pixel per sheet pixel, so 2x pictures show at full size.
QPixmap atDeviceSize(QPixmap pixmap) {
  pixmap.setDevicePixelRatio(1.0);
  return pixmap;
}

void label(QPainter& p, int x, int y, const QString& text, int size = 11, bool bold = false) {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(size);
  font.setBold(bold);
  p.setFont(font);
  p.setPen(QColor(0x33, 0x33, 0x33));
  p.drawText(x, y, text);
}

// The pictures on the widgets they are made for, at the sizes of the window.
QPixmap widgetSample(bool enabled) {
  QWidget frame;
  frame.setAutoFillBackground(true);
  auto* row = new QHBoxLayout(&frame);

  auto* tabs = new QTabBar;
  const pics::Picture tabPictures[] = {pics::Picture::Gesangbuecher, pics::Picture::Lieder,
                                       pics::Picture::Infos, pics::Picture::Hilfe};
  const QString captions[] = {QStringLiteral("Gesangbücher"), QStringLiteral("Lieder zum Gesangbuch"),
                              QStringLiteral("Infos  "), QStringLiteral("Hilfe  ")};
  for (int i = 0; i < 4; ++i) tabs->addTab(pics::icon(tabPictures[i]), captions[i]);
  tabs->setIconSize(QSize(20, 20));
  row->addWidget(tabs);

  auto* sortTabs = new QTabBar;
  sortTabs->addTab(pics::icon(pics::Picture::NachNummer), QString());
  sortTabs->addTab(pics::icon(pics::Picture::Alphabetisch), QString());
  sortTabs->setIconSize(QSize(20, 20));
  row->addWidget(sortTabs);

  // Toolbars as narrow as the window's need no handle and no margins, or the
  // style shrinks their pictures to what is left.
  const auto tight = [](QToolBar* bar) {
    bar->setMovable(false);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->layout()->setContentsMargins(0, 0, 0, 0);
    bar->layout()->setSpacing(0);
  };
  auto* reset = new QToolBar;
  tight(reset);
  reset->setIconSize(QSize(20, 20));
  reset->addAction(pics::icon(pics::Picture::LiedReset), QString())->setEnabled(enabled);
  reset->setFixedSize(49, 26);
  row->addWidget(reset);

  auto* sounds = new QToolBar;
  tight(sounds);
  sounds->setOrientation(Qt::Vertical);
  sounds->setIconSize(QSize(20, 20));
  for (const auto p : {pics::Picture::SoundNeu, pics::Picture::SoundBearbeiten,
                       pics::Picture::SoundLoeschen}) {
    sounds->addAction(pics::icon(p), QString())->setEnabled(enabled);
  }
  sounds->setFixedSize(25, 114);
  row->addWidget(sounds);

  for (const auto p : {pics::Picture::StartMelodie, pics::Picture::StartAlles, pics::Picture::Stop,
                       pics::Picture::Speichern}) {
    auto* button = new QPushButton(pics::icon(p), QString());
    button->setIconSize(pics::pictureSize(p));
    button->setFixedSize(41, 25);
    button->setEnabled(enabled);
    row->addWidget(button);
  }
  row->addStretch();
  frame.resize(kSheetWidth - 40, 130);
  frame.show();
  return frame.grab();
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  if (argc != 2) {
    std::fprintf(stderr, "usage: korvalin_pictures_sheet OUTDIR\n");
    return 2;
  }
  const QDir out(QString::fromLocal8Bit(argv[1]));
  if (!QDir().mkpath(out.path())) return 1;
  bool ok = true;
  const auto save = [&](const QPixmap& pixmap, const QString& name) {
    ok = atDeviceSize(pixmap).save(out.filePath(name)) && ok;
  };

  const int iconRowHeight = 52;
  QImage sheet(kSheetWidth, 2400, QImage::Format_ARGB32_Premultiplied);
  sheet.fill(Qt::white);
  QPainter p(&sheet);

  int y = 24;
  label(p, 20, y, QStringLiteral("Korvalin – pictures at device pixel ratio 1 and 2"), 15, true);

  // Title band at 1x and 2x, framed to show its white ground.
  y += 16;
  const QPixmap title1 = pics::titlePicture(1.0);
  const QPixmap title2 = pics::titlePicture(2.0);
  save(title1, QStringLiteral("title@1x.png"));
  save(title2, QStringLiteral("title@2x.png"));
  p.setPen(QColor(0xcc, 0xcc, 0xcc));
  p.drawRect(19, y - 1, 620, 75);
  p.drawPixmap(20, y, atDeviceSize(title1));
  y += 84;
  p.drawRect(19, y - 1, 1239, 149);
  p.drawPixmap(20, y, atDeviceSize(title2));
  y += 160;

  // Every picture: on white and on the button face, normal and disabled, 1x and 2x.
  const int columns[] = {180, 230, 280, 350, 560, 610, 660, 730, 950, 990};
  label(p, 20, y, QStringLiteral("picture"), 11, true);
  label(p, columns[0], y, QStringLiteral("on white: 1x, disabled, 2x, disabled"), 11, true);
  label(p, columns[4], y, QStringLiteral("on button face: 1x, disabled, 2x, disabled"), 11, true);
  label(p, columns[8], y, QStringLiteral("16 px: 1x, 2x"), 11, true);
  y += 14;
  for (const pics::Picture picture : pics::kAllPictures) {
    const QIcon icon = pics::icon(picture);
    const QSize size = pics::pictureSize(picture);
    const QString name = nameOf(picture);
    p.fillRect(columns[4] - 10, y, 320, iconRowHeight - 4, kButtonFace);
    label(p, 20, y + 28, QStringLiteral("%1  %2×%3").arg(name).arg(size.width()).arg(size.height()));
    int column = 0;
    for (int ground = 0; ground < 2; ++ground) {
      for (const qreal ratio : {1.0, 2.0}) {
        for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled}) {
          const QPixmap pm = icon.pixmap(size, ratio, mode);
          if (ground == 0) {
            save(pm, QStringLiteral("%1%2@%3x.png")
                         .arg(name, mode == QIcon::Disabled ? QStringLiteral("-disabled") : QString())
                         .arg(ratio));
          }
          p.drawPixmap(columns[column++], y + 4, atDeviceSize(pm));
        }
      }
    }
    if (icon.availableSizes().contains(QSize(16, 16))) {
      p.drawPixmap(columns[8], y + 4, atDeviceSize(icon.pixmap(QSize(16, 16), 1.0)));
      p.drawPixmap(columns[9], y + 4, atDeviceSize(icon.pixmap(QSize(16, 16), 2.0)));
    }
    y += iconRowHeight;
  }

  // The window icon at every size, on light and dark ground.
  y += 20;
  label(p, 20, y, QStringLiteral("window icon: 16, 24, 32, 48, 64, 128, 256"), 11, true);
  y += 10;
  const QIcon window = pics::windowIcon();
  int x = 20;
  for (const int s : {16, 24, 32, 48, 64, 128, 256}) {
    const QPixmap pm = window.pixmap(QSize(s, s), 1.0);
    save(pm, QStringLiteral("window-icon-%1.png").arg(s));
    p.drawPixmap(x, y + 256 - s, pm);
    if (s <= 64) {
      p.fillRect(x - 4, y + 262, s + 8, s + 8, QColor(0x30, 0x33, 0x3a));
      p.drawPixmap(x, y + 266, pm);
    }
    x += s + 24;
  }

  // The hand pointer over link text, at 1x and 2x; red ticks mark the hot spot.
  y += 280 + 70;
  label(p, 20, y, QStringLiteral("hand pointer 1x and 2x (red ticks: hot spot)"), 11, true);
  y += 10;
  for (const qreal ratio : {1.0, 2.0}) {
    const QCursor cursor = pics::handCursor(ratio);
    save(cursor.pixmap(), QStringLiteral("hand-cursor@%1x.png").arg(ratio));
    const int left = ratio == 1.0 ? 20 : 140;
    const int side = static_cast<int>(32 * ratio);
    label(p, left, y + side / 2 + 4, QStringLiteral("www.beispiel.de"), static_cast<int>(12 * ratio));
    p.drawPixmap(left + side / 2, y, atDeviceSize(cursor.pixmap()));
    const QPoint hot = QPoint(left + side / 2, y) + cursor.hotSpot() * ratio;
    p.setPen(Qt::red);
    p.drawLine(hot.x(), y - 6, hot.x(), y - 2);
    p.drawLine(left + side / 2 - 6, hot.y(), left + side / 2 - 2, hot.y());
  }

  // The pictures on the widgets they are made for.
  y += 90;
  label(p, 20, y, QStringLiteral("on their widgets (Fusion style), enabled and disabled"), 11, true);
  y += 6;
  p.drawPixmap(20, y, widgetSample(true));
  p.drawPixmap(20, y + 135, widgetSample(false));
  p.end();

  ok = sheet.copy(0, 0, kSheetWidth, y + 280).save(out.filePath(QStringLiteral("contact-sheet.png"))) && ok;
  return ok ? 0 : 1;
}
