// The drop delegate of one scope tab: which drags the tab takes, the drag feedback the bar's tabs
// share (ScopeDragState: the lit target, the tab springing open after 0.6 s under hovering clips,
// the smart pinboard's refusal label for 1.0 s), and the drop itself, carried out by `apply`
// (ScopeDropRule.h decides what it does).
//
// - `validateDrop`: a dragged pinboard only onto a pinboard tab; a smart tab nothing else;
//   clips anywhere but History; plain text only onto Snippets.
// - The spring and refusal timers sleep on the panel's clock and are never cancelled: each checks
//   the shared state when it wakes, so one whose tab was left, or stopped refusing, does nothing.
// - The drop answers at once; the payload is read, and the pinboards and scope on screen are
//   taken, after that, in a task. Ctrl held at the drop is the design's Command (a move between
//   manual pinboards); the desktop's own drag-action keys decide nothing.
//
// Main executor only.
#pragma once

#include "Platform/Concurrency/Task.h"
#include "Platform/UI/DragDrop/DropDelegate.h"
#include "TavloPanelUI/Scope/ScopeDropRule.h"
#include "TavloPanelUI/Scope/ScopeItem.h"

#include <memory>
#include <string>
#include <vector>

namespace tavlo {

class PanelController;
struct ScopeDragState;

struct ScopeDropHandler {
    static constexpr double springDelaySeconds = 0.6;
    static constexpr double refusalSeconds = 1.0;

    ScopeItem item;
    std::shared_ptr<PanelController> controller;
    std::shared_ptr<ScopeDragState> drag;

    // The clip reference, the pinboard reference and plain UTF-8 text, in that order.
    static const std::vector<std::string>& dropTypes();

    bool validateDrop(const ui::DropInfo& info) const;
    void dropEntered(const ui::DropInfo& info) const;
    ui::DropOperation dropUpdated(const ui::DropInfo& info) const;
    void dropExited(const ui::DropInfo& info) const;
    bool performDrop(const ui::DropInfo& info) const;

    void showRefusal() const;
    Task<void> apply(ScopeDropRule::Outcome outcome) const;

    // The handler as the view layer's delegate, holding its models weakly.
    std::shared_ptr<const ui::DropDelegate> delegate() const;
};

} // namespace tavlo
