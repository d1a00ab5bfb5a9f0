#include "songdata/german_collation.h"

#include <cctype>

namespace korvalin {

std::string germanSortKey(std::string_view title) {
  std::string key;
  key.reserve(title.size());
  for (std::size_t i = 0; i < title.size(); ++i) {
    const auto c = static_cast<unsigned char>(title[i]);
    if (c == 0xC3 && i + 1 < title.size()) {
      const auto next = static_cast<unsigned char>(title[++i]);
      switch (next) {
        case 0xA4: case 0x84: case 0xA0: case 0xA1: case 0xA2: case 0x80: case 0x81: case 0x82: key += 'a'; break;
        case 0xB6: case 0x96: case 0xB3: case 0xB4: case 0x93: case 0x94: key += 'o'; break;
        case 0xBC: case 0x9C: case 0xBA: case 0xBB: case 0x9A: case 0x9B: key += 'u'; break;
        case 0xA9: case 0xA8: case 0xAA: case 0x89: case 0x88: case 0x8A: key += 'e'; break;
        case 0x9F: key += "ss"; break;
        default: break;
      }
      continue;
    }
    if (c >= 0x80) continue;  // other characters outside ASCII do not take part
    if (std::isalnum(c)) key += static_cast<char>(std::tolower(c));
    else if (c == ' ' && !key.empty() && key.back() != ' ') key += ' ';
  }
  while (!key.empty() && key.back() == ' ') key.pop_back();
  return key;
}

}  // namespace korvalin
