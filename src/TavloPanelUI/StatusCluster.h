// The short row of controls beside the query field, in both layouts: the status word (while
// capture is blocked, the app is locked, or capture is paused), the pause pill, the queue pill,
// the keep-open pin and the More menu. It keeps no state beyond a held press: everything is read
// from the controller's models and every control calls them.
//
// | control          | a click                  | menu                                   |
// |------------------|--------------------------|----------------------------------------|
// | status word      | opens the pause menu     | disabled for "Locked" while capturing  |
// | pause pill       | pauses or resumes        | the pause menu, on a held press (0.5 s) or a secondary click |
// | queue pill       | opens the queue menu     | QueueMenuItems; takes dropped clips    |
// | keep-open pin    | flips keep-open          |                                        |
// | More             | opens the More menu      | layout, density/edge or size/preview pane, keep open, shortcuts, ledger, settings |
//
// Tooltips of controls with a shortcut end with the key map's keycap of its command after a space
// ("Pause Capture Ctrl+Shift+P"), untranslated; their accessibility labels are the text alone. The remaining time of a
// timed pause is worked out whenever the row is evaluated; the row runs no timer.
#pragma once

#include "Platform/Concurrency/Task.h"
#include "Platform/UI/Controls/MenuItem.h"
#include "Platform/UI/View.h"
#include "Platform/Concurrency/Duration.h"
#include "TavloPanelUI/Controller/PanelTiming.h"
#include "TavloSupport/Timestamp.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tavlo {

class Calendar;
class Locale;
class PanelController;

struct StatusCluster {
    static constexpr std::array<std::int64_t, 3> pauseMinutes{5, 15, 30};
    static constexpr double spacing = 4;
    static constexpr double controlHeight = 28;
    static constexpr double symbolSize = 14;
    static constexpr Duration menuHoldDelay = Duration::milliseconds(500);

    struct StatusWord {
        std::string text;
        bool isProblem = false;
        bool operator==(const StatusWord&) const = default;
    };

    std::shared_ptr<PanelController> controller;
    bool isShelf = false;

    std::optional<StatusWord> statusWord(const Locale& locale) const;
    // Whether the status word's menu can be opened: not for "Locked" while capture runs.
    bool statusWordEnabled() const;
    // "5:30", "1:02:03"; none unless paused with an end.
    std::optional<std::string> timeLeft(Timestamp now) const;
    // From `now` to the next day's start in `calendar`, whole seconds, at least 60; 86,400 when
    // the calendar cannot say.
    static std::int64_t secondsUntilTomorrow(Timestamp now, const Calendar& calendar);
    // Collecting: the count; ready or delivering: what remains; no queue: none.
    std::optional<std::int64_t> queueCount() const;
    std::string queueAccessibilityLabel(const Locale& locale) const;

    std::vector<ui::MenuItem> pauseMenu(const Locale& locale) const;
    std::vector<ui::MenuItem> moreMenu(const Locale& locale) const;

    ui::View body(ui::Context& context) const;
    bool operator==(const StatusCluster&) const = default;

private:
    static Task<void> openAfterHold(PanelTiming::Sleep sleep, std::shared_ptr<bool> opened, std::function<void()> open);
};

} // namespace tavlo
