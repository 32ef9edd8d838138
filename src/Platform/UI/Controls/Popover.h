// A popover: a small window of its own that shows a view tree beside the view presenting it, with
// an arrow pointing at that view. It stands for the design framework's popover: shown while its
// presentation holds, closed by a click outside it or Esc, which tells the presenter through
// `onDismiss` (the presenter then clears what it presented); closing it by clearing the
// presentation tells nothing. It cannot be detached.
//
// - Anchor: the presenting view's frame as the latest layout placed it. `arrowEdge` is the edge of
//   that frame the arrow sits on: `bottom` opens the popover below the view, `top` above it,
//   `leading` and `trailing` beside it (read in the layout direction). Where the screen has no
//   room on that side, it opens on the opposite one; along the edge it is centred on the view and
//   kept on the screen, the arrow still pointing at the view's middle.
// - Window: a frameless tool window that is a transient child of the presenting window (so a panel
//   counts it as its own), kept above it, cut to the bubble and its arrow, sized to the content's
//   ideal size; a press anywhere else in the application or another window taking the keyboard
//   closes it, as a click outside. A popover presented from inside another, and a menu opened
//   over it, are inside it: pressing in them or giving them the keyboard leaves it open, and a
//   press outside all closes all. Its content is evaluated under the presenting view's
//   environment (locale, colour scheme, ...) and follows the presenter's latest value at every
//   layout of the presenting tree.
// - Keyboard: the window takes the keyboard while open; its first view that a click would focus
//   (a field; buttons wait for Tab, so Enter stays the default action's) takes the focus, so keys
//   reach the content; Esc that the content leaves closes it. Assistive technologies read
//   the content as a window of its own. A popover that does not take the keyboard (a palette
//   that types into the field beside it) never takes the focus, so keys stay where they were.
// - A popover dismissed by the user stays closed until its presentation has been cleared and set
//   again, whatever the presenter does with `onDismiss`. A tree with no window (off-screen images,
//   layout tests) shows none; the presenting view lays out as if the popover were not there.
//
// Main thread only.
#pragma once

#include "Platform/UI/Layout/Edge.h"
#include "Platform/UI/View.h"

#include <functional>

namespace tavlo::ui {

struct Popover {
    bool isPresented = false;
    Edge arrowEdge = Edge::bottom;
    View content;
    std::function<void()> onDismiss;
    bool takesKeyboard = true;
};

// `anchor` presenting `popover`.
View presentingPopover(View anchor, Popover popover);

} // namespace tavlo::ui
