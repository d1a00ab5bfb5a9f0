#pragma once

#include "app/pictures/pictures.h"

namespace korvalin::pictures::testing {

// The enumerator's name, for test names and file names.
inline const char* pictureName(Picture p) {
  switch (p) {
    case Picture::Gesangbuecher: return "Gesangbuecher";
    case Picture::Lieder: return "Lieder";
    case Picture::Infos: return "Infos";
    case Picture::Hilfe: return "Hilfe";
    case Picture::NachNummer: return "NachNummer";
    case Picture::Alphabetisch: return "Alphabetisch";
    case Picture::LiedReset: return "LiedReset";
    case Picture::SoundNeu: return "SoundNeu";
    case Picture::SoundBearbeiten: return "SoundBearbeiten";
    case Picture::SoundLoeschen: return "SoundLoeschen";
    case Picture::StartAlles: return "StartAlles";
    case Picture::StartMelodie: return "StartMelodie";
    case Picture::Stop: return "Stop";
    case Picture::Speichern: return "Speichern";
  }
  return "?";
}

}  // namespace korvalin::pictures::testing
