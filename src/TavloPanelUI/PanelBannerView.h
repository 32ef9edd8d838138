// One banner at the top of the panel: what the case says, its one fix button and, for the
// banners a user may put away, the close button, drawn by TavloBanner.
//
// | case                | kind    | fix title                          | fix                   | close |
// |---------------------|---------|------------------------------------|-----------------------|-------|
// | pasteboardBlocked   | problem | "Fix in Settings…"                 | repair permissions    |       |
// | capturePaused       | paused  | "Resume Capture" + " Ctrl+Shift+P" | resume capture        | yes   |
// | databaseProblem     | problem |                                    |                       |       |
// | accessibilityLost   | problem | "Repair…"                          | repair permissions    |       |
// | panelShortcutRefused| problem | "Choose Another…"                  | open the shortcuts    |       |
// | copyOnlyReminder    | info    | "Enable Paste"                     | repair permissions    | yes   |
// | desktopCopiesOnly   | info    |                                    |                       | yes   |
// | lowDisk             | info    | "Show Largest Clips"               | show the largest clips| yes   |
//
// A timed pause says how long it has left, to the nearest second as of the evaluation; the view
// runs no timer. Closing asks the application model to dismiss the banner, then tells
// `dismissed`, so the host can look again at which banner to show. The shortcut suffix is not
// translated. `pasteboardBlocked` cannot arise on X11, where no desktop blocks clipboard reading;
// it is kept for the models that name it.
#pragma once

#include "Platform/UI/View.h"
#include "TavloAppCore/PanelBanner.h"
#include "TavloDesign/TavloBanner.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace tavlo {

class Locale;
class PanelController;

struct PanelBannerView {
    static constexpr std::string_view resumeShortcut = " Ctrl+Shift+P";

    enum class Fix { none, repairPermissions, resumeCapture, showLargestClips, chooseShortcut };

    struct Content {
        TavloBanner::Kind kind;
        std::string message;
        std::optional<std::string> fixTitle;
        Fix fix = Fix::none;
        bool closes = false;
        bool operator==(const Content&) const = default;
    };

    std::shared_ptr<PanelController> controller;
    PanelBanner banner;
    std::function<void()> dismissed;

    static Content content(const PanelBanner& banner, const Locale& locale, Timestamp now);
    // "2:05": the time to `until` rounded to the nearest second, halves away from zero; never
    // below 0:00.
    static std::string timeLeftText(Timestamp until, Timestamp now);

    ui::View body(ui::Context& context) const;
    // Callbacks cannot be compared.
    bool operator==(const PanelBannerView&) const { return false; }
};

} // namespace tavlo
