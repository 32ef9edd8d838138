// The one-line bar along the panel's bottom edge: what Return does and where the clip goes (the
// primary action), the paste shape and why (the shape control), the keys that apply now, and at
// the trailing end the status of the last action, the recent-only notice, the number of results
// or a button to search further. Three arrangements, widest first, give way as the panel narrows.
// `StatusText` is the status line with its Undo and Redo buttons.
#pragma once

#include "Platform/UI/View.h"
#include "TavloAppCore/PanelStatus.h"
#include "TavloPanelUI/Controller/PanelCommand.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tavlo {

class Locale;
class PanelController;
struct TavloColorToken;

struct FooterHint {
    std::string keycap;
    std::string text;
    // None for hints that only tell the key.
    std::optional<PanelCommand::Case> command;

    bool operator==(const FooterHint&) const = default;
};

struct FooterView {
    enum class Trailing { status, recentOnly, count, searchFurther, nothing };

    std::shared_ptr<PanelController> controller;
    bool isShelf = false;

    static std::vector<FooterHint> hints(const PanelController& controller, bool isShelf, const Locale& locale);
    // What stands at the trailing end; `count` only when the arrangement shows counts.
    static Trailing trailing(const PanelController& controller, bool showsCount);
    // "10,000+ results" from 10,000 on, else "n result(s)" for a search or a list of snippets,
    // "n clip(s)" for the clips of a scope: a snippet is not a clip.
    static std::string countText(std::int64_t count, bool countsResults, const Locale& locale);
    // The controller's own status, else the panel model's.
    static std::optional<PanelStatus> shownStatus(const PanelController& controller);

    ui::View body(ui::Context& context) const;
    bool operator==(const FooterView&) const = default;
};

struct StatusText {
    std::shared_ptr<PanelController> controller;
    PanelStatus status;

    struct Glyph {
        std::string symbol;
        const TavloColorToken* tint = nullptr;
    };
    static Glyph glyph(const PanelStatus& status);

    ui::View body(ui::Context& context) const;
    bool operator==(const StatusText&) const = default;
};

} // namespace tavlo
