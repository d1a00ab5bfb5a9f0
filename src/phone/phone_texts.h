#pragma once

#include <string>
#include <string_view>

namespace korvalin::phone {

struct ShareEvent;

// The texts of sending to a phone, for the window, the command-line tool and
// the phone's page.
namespace texts {

inline constexpr std::string_view kNoNetwork =
    "Kein Netzwerk gefunden. Verbinden Sie den Computer mit dem WLAN, in dem auch Ihr Handy ist, "
    "und versuchen Sie es dann noch einmal.";
inline constexpr std::string_view kScanHint =
    "Scannen Sie den Code mit der Kamera Ihres Handys. Handy und Computer müssen im selben WLAN sein.";
inline constexpr std::string_view kNotStarted =
    "Das Senden ans Handy konnte nicht beginnen: Die Adresse %1 kann nicht verwendet werden.";
inline constexpr std::string_view kPageOpened = "Die Seite wurde auf dem Handy geöffnet.";
inline constexpr std::string_view kIPhoneDownloaded = "iPhone-Klingelton heruntergeladen";
inline constexpr std::string_view kMp3Downloaded = "Klingelton (MP3) heruntergeladen";
inline constexpr std::string_view kExpired = "Der Link ist abgelaufen.";
inline constexpr std::string_view kEnded = "Der Link wurde beendet.";

// The phone's page.
inline constexpr std::string_view kPrimaryIPhone = "Als iPhone-Klingelton laden (M4R)";
inline constexpr std::string_view kPrimaryOther = "Als Klingelton laden (MP3)";
inline constexpr std::string_view kMoreSongs = "Weitere Lieder";
inline constexpr std::string_view kSearchPlaceholder = "Nummer oder Liedanfang";

}  // namespace texts

// The status line's text for an event of the share.
std::string eventText(const ShareEvent& event);

// The message when the share could not listen on `address`.
std::string notStartedText(std::string_view address);

}  // namespace korvalin::phone
