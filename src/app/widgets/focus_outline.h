#pragma once

#include <QColor>

namespace korvalin {

// One rule for every window of the program: while the user works with the
// keyboard, the control that has the focus carries a 2-pixel outline in dark
// blue (15 : 1 against the button face, 5 : 1 against a selected row). A mouse
// press takes the outline away again, so that the windows look as before to
// whoever uses the mouse. Installed once, before the first window is shown.
void installFocusOutline();

inline const QColor kFocusOutlineColour{0, 0, 128};
inline constexpr int kFocusOutlineWidth = 2;

}  // namespace korvalin
