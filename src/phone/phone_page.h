#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "phone/song_directory.h"

namespace korvalin::phone {

enum class PhoneKind { IPhone, Other };

// iPhone, iPad and iPod browsers get the M4R first; every other phone the MP3.
PhoneKind phoneKindFromUserAgent(std::string_view userAgent);

// What the page of one song shows.
struct SongPageContent {
  std::string caption;
  std::string soundName;
  double seconds = 0;
  std::string mp3Link;  // relative to the page
  std::string m4rLink;
};

// The pages answer with inline style and script that carry `nonce`, so that
// the Content-Security-Policy allows nothing else.
std::string songPage(const SongPageContent& song, PhoneKind phone, std::string_view nonce);
// "Weitere Lieder": the search field and the songs that match `typed`.
std::string songListPage(std::string_view typed, const std::vector<SongEntry>& songs, std::string_view nonce);
// Only the list's items, which the page's script puts in place as the user types.
std::string songListItems(const std::vector<SongEntry>& songs);
// A short page with one message, such as "please wait a moment".
std::string messagePage(std::string_view heading, std::string_view text, std::string_view nonce);

// "30 Sekunden", "1:05 Minuten".
std::string lengthText(double seconds);

}  // namespace korvalin::phone
