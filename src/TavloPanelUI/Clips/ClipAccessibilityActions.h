// What a screen reader can do with a clip cell: activating it pastes the clip, and sixteen named
// actions run the panel's commands on it (paste as plain text, copy, preview, edit, rename, note,
// tags, info, pin or unpin, add to a pinboard, queue, merge, mark for selection, move up, move
// down, delete), each after focusing the clip, except marking, which toggles the clip in the
// selection as a Ctrl-click does. Main executor only.
#pragma once

#include "Platform/UI/View.h"
#include "TavloDomain/ClipSummary.h"

#include <memory>

namespace tavlo {

class PanelController;

// The default action, then the actions of the two modifiers below, in that order.
struct ClipAccessibilityActions {
    std::shared_ptr<PanelController> controller;
    ClipSummary clip;

    ui::View body(ui::Context& context, const ui::View& content) const;
    bool operator==(const ClipAccessibilityActions&) const = default;
};

// Paste as Plain Text and Copy.
struct ClipPasteActions {
    std::shared_ptr<PanelController> controller;
    ClipSummary clip;

    ui::View body(ui::Context& context, const ui::View& content) const;
    bool operator==(const ClipPasteActions&) const = default;
};

// Preview to Merge, then Mark for Selection, Move Up, Move Down and Delete.
struct ClipOrganizeActions {
    std::shared_ptr<PanelController> controller;
    ClipSummary clip;

    ui::View body(ui::Context& context, const ui::View& content) const;
    bool operator==(const ClipOrganizeActions&) const = default;
};

} // namespace tavlo
