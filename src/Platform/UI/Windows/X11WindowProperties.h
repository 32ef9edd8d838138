// Window-manager properties of our own top-level windows on X11 (EWMH and ICCCM), written on the
// window's X11 window before it is mapped, which is when window managers read them.
//
// Qt sets the type from its window flags and keeps the states it knows; these calls add what it
// has no flag for (skip taskbar and pager, sticky, every desktop, an explicit class and process,
// the user time of the event that caused a map). Every call does nothing on another platform
// (the offscreen one of the drawing tests), so windows stay usable there.
#pragma once

#include <QRect>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class QWindow;

namespace tavlo::ui::X11WindowProperties {

// True when the application runs on Qt's X11 platform.
bool isAvailable();

// `type` is the atom's name, such as "_NET_WM_WINDOW_TYPE_UTILITY".
void setWindowType(QWindow& window, const std::string& type);
// Replaces _NET_WM_STATE with the named states ("_NET_WM_STATE_ABOVE", ...).
void setStates(QWindow& window, const std::vector<std::string>& states);
// _NET_WM_DESKTOP; `allDesktops` shows the window on every desktop.
inline constexpr std::uint32_t allDesktops = 0xFFFFFFFF;
void setDesktop(QWindow& window, std::uint32_t desktop);
void setClass(QWindow& window, const std::string& instance, const std::string& className);
void setProcessID(QWindow& window, std::uint32_t pid);
// WM_WINDOW_ROLE: which of the application's windows this is, for window managers that remember
// windows by role and for tests that look them up.
void setRole(QWindow& window, const std::string& role);
// _NET_WM_USER_TIME: the server time of the user's input that made the window appear, so that
// focus-stealing prevention lets it take the keyboard.
void setUserTime(QWindow& window, std::uint32_t serverTime);
// The window's input shape (X Shape extension): only the rectangle, in the window's pixels, takes
// clicks and drops; none restores the whole window.
void setInputRegion(QWindow& window, const std::optional<QRect>& region);

// The X11 window of the desktop's active window (_NET_ACTIVE_WINDOW); 0 when none.
std::uint32_t activeWindow();
// True when the X server sends the keyboard to this window now. Qt forgets its focus window when
// the FocusIn that follows a FocusOut comes late (a busy application, a popup's grab ending), while
// the server still gives the keys here. False off X11.
bool holdsInputFocus(const QWindow& window);
// Asks the window manager to activate an X11 window (of any client), as a pager would.
void requestActivation(std::uint32_t window, std::uint32_t serverTime);

} // namespace tavlo::ui::X11WindowProperties
