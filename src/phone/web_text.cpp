#include "phone/web_text.h"

#include <array>
#include <cstdio>
#include <utility>

namespace korvalin::phone {

std::string htmlEscape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string percentEncode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (char c : text) {
    const auto b = static_cast<unsigned char>(c);
    const bool unreserved = (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') ||
                            b == '-' || b == '.' || b == '_' || b == '~';
    if (unreserved) {
      out += c;
    } else {
      out += '%';
      out += kHex[b >> 4];
      out += kHex[b & 15];
    }
  }
  return out;
}

std::string asciiFileName(std::string_view utf8Name) {
  static const std::array<std::pair<std::string_view, std::string_view>, 7> kSpelledOut{{
      {"ä", "ae"}, {"ö", "oe"}, {"ü", "ue"}, {"Ä", "Ae"}, {"Ö", "Oe"}, {"Ü", "Ue"}, {"ß", "ss"},
  }};
  std::string out;
  for (std::size_t i = 0; i < utf8Name.size();) {
    bool replaced = false;
    for (const auto& [letter, spelled] : kSpelledOut) {
      if (utf8Name.substr(i).starts_with(letter)) {
        out += spelled;
        i += letter.size();
        replaced = true;
        break;
      }
    }
    if (replaced) continue;
    const auto b = static_cast<unsigned char>(utf8Name[i]);
    if (b >= 0x80) {
      // One "_" for the whole UTF-8 sequence.
      ++i;
      while (i < utf8Name.size() && (static_cast<unsigned char>(utf8Name[i]) & 0xC0) == 0x80) ++i;
      out += '_';
      continue;
    }
    const bool unsafe = b < 0x20 || b == 0x7F || std::string_view("\"\\/:*?<>|").find(static_cast<char>(b)) != std::string_view::npos;
    out += unsafe ? '_' : static_cast<char>(b);
    ++i;
  }
  return out;
}

std::string attachmentDisposition(std::string_view utf8Name) {
  return "attachment; filename=\"" + asciiFileName(utf8Name) + "\"; filename*=UTF-8''" + percentEncode(utf8Name);
}

}  // namespace korvalin::phone
