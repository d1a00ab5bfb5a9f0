#pragma once

#include <string_view>

namespace korvalin {

// The maker's addresses. The information texts (data/info.rtf) write the three
// display texts exactly as here; the window finds its links by them.
inline constexpr std::string_view kMakerWebDisplay = "www.Daskaro.example";
inline constexpr std::string_view kMakerWebTarget = "https://www.daskaro.example/programme/Korvalin.html";
inline constexpr std::string_view kSecondWebDisplay = "www.Kirchenlieder-Daskaro.example";
inline constexpr std::string_view kSecondWebTarget = "https://www.kirchenlieder-daskaro.example/klingeltoene.html";
inline constexpr std::string_view kMakerEmail = "korvalin@daskaro.example";
inline constexpr std::string_view kMailSubject = "?Subject=Programm 'Korvalin'";

}  // namespace korvalin
