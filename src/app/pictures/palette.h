#pragma once

#include <QColor>

// The few colours all pictures share: the dark blue of the value labels as ink,
// a hymn book's wine red and gilt, and calm signal colours.
namespace korvalin::pictures::palette {

inline const QColor kInk{0x1c, 0x2f, 0x6b};        // outlines, notes, text
inline const QColor kBlue{0x2f, 0x6c, 0xb3};       // accents, the info disc
inline const QColor kBlueDark{0x1f, 0x4e, 0x8c};
inline const QColor kSky{0xdb, 0xe7, 0xf5};        // light fills
inline const QColor kWine{0x8c, 0x2d, 0x3d};       // hymn-book covers
inline const QColor kWineDark{0x5c, 0x1a, 0x26};
inline const QColor kGold{0xd8, 0xa8, 0x3a};       // gilt edges and bands
inline const QColor kGoldDark{0x9a, 0x72, 0x18};
inline const QColor kPaper{0xfc, 0xf8, 0xee};      // pages and cards
inline const QColor kGreen{0x2e, 0x8b, 0x57};
inline const QColor kGreenDark{0x1d, 0x63, 0x3c};
inline const QColor kRed{0xcc, 0x3a, 0x2f};
inline const QColor kRedDark{0x93, 0x22, 0x1b};
inline const QColor kMuted{0x5a, 0x67, 0x80};      // the tagline

}  // namespace korvalin::pictures::palette
