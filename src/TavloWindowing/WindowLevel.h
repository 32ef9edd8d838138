// Window levels of the design kept as numbers on our own windows: the panel floats at 3, the
// queue's heads-up window at 25, menus and pop-ups count as 101. Higher stands above. X11 has no
// levels; the number is a property of the window that the focus rules read, and Qt's pop-up
// windows count as 101 without one.
#pragma once

class QWindow;

namespace tavlo::WindowLevel {

inline constexpr int normal = 0;
inline constexpr int floating = 3;
inline constexpr int status = 25;
inline constexpr int popUpMenu = 101;

int of(const QWindow& window);
void set(QWindow& window, int level);

} // namespace tavlo::WindowLevel
