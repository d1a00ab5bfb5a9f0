#include <QList>
#include <QPainter>

#include "app/pictures/canvas.h"
#include "app/pictures/drawings.h"
#include "app/pictures/pictures.h"

namespace korvalin::pictures {

namespace {

enum class Place { Tab, Toolbar, Button };

struct Entry {
  Place place;
  void (*draw)(QPainter&);
};

Entry entryOf(Picture p) {
  using namespace detail;
  switch (p) {
    case Picture::Gesangbuecher: return {Place::Tab, drawBookStack};
    case Picture::Lieder: return {Place::Tab, drawSongNote};
    case Picture::Infos: return {Place::Tab, drawInfoDisc};
    case Picture::Hilfe: return {Place::Tab, drawHelpBubble};
    case Picture::NachNummer: return {Place::Tab, drawByNumber};
    case Picture::Alphabetisch: return {Place::Tab, drawByAlphabet};
    case Picture::LiedReset: return {Place::Toolbar, drawSongReset};
    case Picture::SoundNeu: return {Place::Toolbar, drawSoundNew};
    case Picture::SoundBearbeiten: return {Place::Toolbar, drawSoundEdit};
    case Picture::SoundLoeschen: return {Place::Toolbar, drawSoundDelete};
    case Picture::StartAlles: return {Place::Button, drawPlayAll};
    case Picture::StartMelodie: return {Place::Button, drawPlayMelody};
    case Picture::Stop: return {Place::Button, drawPlayStop};
    case Picture::Speichern: return {Place::Button, drawSave};
  }
  return {Place::Tab, drawSongNote};
}

qreal gridOf(Place place) { return place == Place::Button ? detail::kButtonGrid : detail::kTabGrid; }

}  // namespace

QSize pictureSize(Picture p) {
  return entryOf(p).place == Place::Button ? QSize(22, 22) : QSize(20, 20);
}

QIcon icon(Picture p) {
  const Entry entry = entryOf(p);
  const QSize own = pictureSize(p);
  // Toolbars and buttons may be given a smaller icon size by the style or the
  // layout; a drawing made for that size stays sharper than a scaled-down one.
  QList<QSize> sizes{own};
  if (entry.place != Place::Tab) sizes.prepend(QSize(16, 16));
  if (entry.place == Place::Button) sizes.insert(1, QSize(20, 20));

  QIcon icon;
  for (const QSize& size : sizes) {
    for (const qreal ratio : {1.0, 2.0}) {
      icon.addPixmap(detail::render(size, ratio, gridOf(entry.place), entry.draw));
    }
  }
  return icon;
}

}  // namespace korvalin::pictures
