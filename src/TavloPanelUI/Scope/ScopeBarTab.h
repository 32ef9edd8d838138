// One tab of the scope bar wired to the models: a click selects its scope; its look follows the
// current scope, the bar's drag feedback and the open pinboard editors; it carries the key hint
// and clip count the bar hands it, a tooltip (with the pinboard's global shortcut on a second
// line), the refusal label hanging under it, its context menu, Alt+Left and Alt+Right moving a
// focused pinboard tab within its group (mirrored right to left), the popover of its pinboard's
// editor or shortcut recorder below it while either is open, and its screen-reader element.
#pragma once

#include "TavloPanelUI/Scope/ScopeItem.h"
#include "TavloPanelUI/Scope/ScopeTab.h"
#include "TavloSettings/PanelLayout.h"

#include "Platform/UI/Layout/LayoutDirection.h"
#include "Platform/UI/View.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace tavlo {

class PanelController;
struct ScopeDragState;

struct ScopeBarTab {
    static constexpr double refusalLabelDrop = 16;

    std::shared_ptr<PanelController> controller;
    ScopeItem item;
    std::int64_t index = 0;
    std::int64_t count = 0;
    PanelLayout layout = PanelLayout::palette;
    // The keycap text, when the bar shows hints on this tab.
    std::optional<std::string> keyHint;
    std::optional<std::int64_t> clipCount;
    std::shared_ptr<ScopeDragState> drag;

    void select() const;
    // Moves a pinboard `offset` places on screen among its group, a bar laid out in `direction`;
    // nothing at either end.
    static void move(const std::shared_ptr<PanelController>& controller, const Pinboard& board, std::int64_t offset,
                     ui::LayoutDirection direction);
    bool isEditing() const;
    ScopeTab::Appearance appearance() const;
    std::string helpText(const Locale& locale) const;
    // What the tab's popover shows while editing: the shortcut recorder when that is open, else
    // the pinboard's editor.
    ui::View popoverContent() const;

    ui::View body(ui::Context& context) const;
    bool operator==(const ScopeBarTab&) const = default;
};

} // namespace tavlo
