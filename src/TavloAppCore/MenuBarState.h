// What the menu-bar icon shows, decided from the application's state: the remaining count of an
// active paste queue, a problem that stops capture or pasting, a pause, copy-only pastes, or
// normal capture. Equal when the cases are, and for `queue` the counts.
#pragma once

#include "TavloAppCore/AppStatusSnapshot.h"

#include <cstdint>

namespace tavlo {

struct MenuBarState {
    // `notCapturing`: capture has not been started (a first run before onboarding's "Start
    // capturing"), so nothing is captured.
    enum class Case { queue, problem, notCapturing, paused, copyOnly, capturing };

    Case stateCase = Case::capturing;
    std::int64_t count = 0; // only for `queue`

    bool operator==(const MenuBarState&) const = default;

    // The first that applies: a blocked capture, a restricted pasteboard permission or a lost
    // keystroke permission is a problem; then capture not started; then a pause; then an active queue with what is left of
    // it; then copy-only or capturing by the paste-mode preference.
    static MenuBarState of(const AppStatusSnapshot& status);
};

} // namespace tavlo
