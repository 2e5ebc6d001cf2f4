#pragma once
// The skin sizes and places the program's windows. Whatever it says, a window
// stays big enough to be seen and reached with the pointer, and on a screen.
class QPoint;
class QWidget;

namespace lumaqi {

inline constexpr int MinimumWindowWidth = 200;
inline constexpr int MinimumWindowHeight = 150;

// Sets that minimum; a smaller size asked for later gives the minimum.
void SetMinimumWindowSize(QWidget& window);

// Moves the window into the free area (without task bars) of the screen that
// holds its centre, else of the primary screen: wholly when it fits, else with
// its top-left corner at the area's.
void KeepOnScreen(QWidget& window);

// Moves the window to the position, then, as above, into the free area of the
// screen nearest to its centre: a place on a screen since unplugged comes back
// onto one that is there.
void MoveOntoNearestScreen(QWidget& window, const QPoint& topLeft);

}  // namespace lumaqi
