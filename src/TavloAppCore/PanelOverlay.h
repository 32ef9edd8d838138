// The overlay open over the panel's result list. Equal when the case and, for the actions list,
// its transforms-only flag are equal.
#pragma once

namespace tavlo {

struct PanelOverlay {
    enum class Case { actions, addToPinboard, tags, filterTray, shortcutSheet };

    Case overlayCase;
    bool transformsOnly = false; // only for `actions`

    static PanelOverlay actions(bool transformsOnly) { return {Case::actions, transformsOnly}; }
    static PanelOverlay of(Case overlayCase) { return {overlayCase, false}; }

    bool operator==(const PanelOverlay&) const = default;
};

} // namespace tavlo
