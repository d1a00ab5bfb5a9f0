#include "sounds/sound_table.h"

#include <algorithm>

#include "songdata/german_collation.h"

namespace korvalin {

const Sound& SoundTable::current() const {
  static const Sound kNone{};
  if (SoundNr < 0 || static_cast<std::size_t>(SoundNr) >= Sounds.size()) return kNone;
  return Sounds[static_cast<std::size_t>(SoundNr)];
}

void SoundTable::normaliseSoundNr() {
  if (SoundNr <= 0 || SoundNr > count()) SoundNr = 1;
}

std::vector<int> SoundTable::rowOrder() const {
  std::vector<std::pair<std::string, int>> rows;
  for (int i = 1; i <= count(); ++i) rows.emplace_back(germanSortKey(soundColumns(Sounds[static_cast<std::size_t>(i)]).melody), i);
  std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<int> order;
  order.reserve(rows.size());
  for (const auto& row : rows) order.push_back(row.second);
  return order;
}

int SoundTable::append(const Sound& sound) {
  Sounds.push_back(sound);
  SoundNr = count();
  return SoundNr;
}

bool SoundTable::replaceCurrent(const Sound& sound) {
  if (SoundNr <= 1 || SoundNr > count()) return false;
  Sounds[static_cast<std::size_t>(SoundNr)] = sound;
  return true;
}

bool SoundTable::deleteCurrent() {
  if (SoundNr <= 1 || SoundNr > count()) return false;
  const std::vector<int> before = rowOrder();
  const auto position = static_cast<std::size_t>(std::find(before.begin(), before.end(), SoundNr) - before.begin());
  const int deleted = SoundNr;
  Sounds.erase(Sounds.begin() + deleted);

  // The remaining rows keep their order; indices above the deleted one move down.
  std::vector<int> after;
  for (int index : before)
    if (index != deleted) after.push_back(index > deleted ? index - 1 : index);
  SoundNr = after[std::min(position, after.size() - 1)];
  return true;
}

}  // namespace korvalin
