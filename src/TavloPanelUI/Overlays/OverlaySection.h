// An overlay over the panel (the actions list, a membership list, the shortcut sheet) as a modal
// section of the focus chain (Focus.h): the overlay takes the keyboard as it opens, whatever had
// it, and gives it back as it goes; Esc leaves it. The overlay is one focusable view, its rows are
// reached by its keys rather than by Tab: Ctrl with a top-row digit runs a numbered row, Return
// (Alt+Return keeping the list open) the highlighted one, Up and Down (and Ctrl+P, Ctrl+N) move
// the highlight, typed text and Backspace edit the filter, and the sheet's own chords close it.
// Every other key is swallowed, save chords with Ctrl, which reach the panel's key map (Ctrl+W
// still closes the panel).
#pragma once

#include "Platform/UI/View.h"

#include <memory>

namespace tavlo {

class PanelController;

struct OverlaySection {
    std::shared_ptr<PanelController> controller;

    ui::View body(ui::Context& context, const ui::View& content) const;
    bool operator==(const OverlaySection&) const = default;
};

} // namespace tavlo
