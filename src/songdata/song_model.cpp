#include "songdata/song_model.h"

#include <algorithm>

namespace korvalin {

void SongModel::clear() { *this = SongModel{}; }

void SongModel::open(const SongRecord& record, std::string caption) {
  clear();
  LiedKopf = record.head;
  LiedEinstellungen.Atempause = static_cast<std::uint8_t>(LiedKopf.Atempause);
  LiedEinstellungen.Speed = static_cast<std::uint8_t>(LiedKopf.Speed);
  LiedEinstellungen.Transponieren = 11;

  const auto copyVoice = [](const std::vector<NotenEintrag>& from, auto& to) {
    const std::size_t n = std::min(from.size(), to.size());
    std::copy_n(from.begin(), n, to.begin());
    return static_cast<std::int32_t>(n) - 2;  // N - 1 for events 0 to N
  };
  MelodieEnde = std::max(copyVoice(record.melodie, Melodie), -1);
  BegleitungEnde = std::max(copyVoice(record.begleitung, Begleitung), -1);

  AtempausenVorhanden =
      std::any_of(record.melodie.begin(), record.melodie.end(), [](const NotenEintrag& e) { return e.Atempause == 1; }) ||
      std::any_of(record.begleitung.begin(), record.begleitung.end(),
                  [](const NotenEintrag& e) { return e.Atempause > 0; });
  LiedGeaendert = false;
  LiedBezeichnung = std::move(caption);
}

int SongModel::defaultSpeedSlider() const { return std::clamp<int>(LiedKopf.Speed, kSpeedMin, kSpeedMax); }

int SongModel::defaultBreathSlider() const {
  return AtempausenVorhanden ? std::clamp<int>(LiedKopf.Atempause, kBreathMin, kBreathMax) : 0;
}

}  // namespace korvalin
