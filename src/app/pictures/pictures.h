#pragma once

#include <QCursor>
#include <QIcon>
#include <QPixmap>
#include <QPoint>
#include <QSize>

// The program's own pictures, drawn in code so that they stay sharp at every
// device pixel ratio. Every function needs a running QGuiApplication.
namespace korvalin::pictures {

// The title band's picture: the program's name, its tagline and a motif, on white.
inline constexpr QSize kTitleSize{619, 74};
QPixmap titlePicture(qreal devicePixelRatio);

enum class Picture {
  // The four page tabs of the main window.
  Gesangbuecher,  // a stack of books
  Lieder,         // a musical note
  Infos,          // a white letter i on a blue disc
  Hilfe,          // a question mark in a speech bubble
  // The two sort tabs of the songs page.
  NachNummer,     // 1 over 9 with a downward arrow
  Alphabetisch,   // A over Z with a downward arrow
  // The toolbar beside the song settings and the toolbar beside the sound list.
  LiedReset,      // a circular arrow around a note
  SoundNeu,       // a sound card with a green plus
  SoundBearbeiten,  // a sound card with a pencil
  SoundLoeschen,  // a sound card with a red cross
  // The preview and save buttons below the sound list.
  StartAlles,     // two loudspeakers with sound waves (melody and accompaniment)
  StartMelodie,   // one loudspeaker with sound waves (melody only)
  Stop,           // a loudspeaker with a red cross
  Speichern,      // a floppy disk followed by three dots
};

inline constexpr Picture kAllPictures[] = {
    Picture::Gesangbuecher, Picture::Lieder,        Picture::Infos,
    Picture::Hilfe,         Picture::NachNummer,    Picture::Alphabetisch,
    Picture::LiedReset,     Picture::SoundNeu,      Picture::SoundBearbeiten,
    Picture::SoundLoeschen, Picture::StartAlles,    Picture::StartMelodie,
    Picture::Stop,          Picture::Speichern,
};

// The logical size a picture is drawn for: 20 × 20 for tabs and toolbars,
// 22 × 22 for the preview and save buttons. Use it as the widget's icon size.
QSize pictureSize(Picture p);

// The picture at its own size, for toolbars and buttons also at 16 pixels and
// for the preview and save buttons at 20, each at device pixel ratios 1 and 2.
// The disabled look is left to QIcon and the style.
QIcon icon(Picture p);

// A hymn book with a note, at 16, 24, 32, 48, 64, 128 and 256 pixels.
QIcon windowIcon();

// The pointing hand shown over links: 32 × 32 logical pixels, white with a
// dark outline, its fingertip on the hot spot in the centre.
inline constexpr QPoint kHandHotSpot{16, 16};
QCursor handCursor(qreal devicePixelRatio);
// The same for the device pixel ratio of the primary screen.
QCursor handCursor();

}  // namespace korvalin::pictures
