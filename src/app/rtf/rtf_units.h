#pragma once

namespace korvalin::rtf {

// RTF measures indents and spacing in twips; the text boxes measure in pixels.
inline constexpr double kTwipsPerPixel = 15.0;

}  // namespace korvalin::rtf
