// Keyboard focus: which one view of a window takes the keys (EventRouter.h routes them to it and
// its ancestors), and how it moves.
//
// - A focusable view (`View::focusable`) takes the focus when clicked, when Tab reaches it or when
//   a `focused` binding on it turns true; its interactions may leave out the click or Tab. A
//   disabled one takes none. A text field is focusable of its own.
// - `View::focused` binds the first focusable view at or inside the view it modifies: the tree
//   writes true to it when that view takes the focus and false when it loses it, and moves the
//   focus when the bound value changes (to true: there; to false while focused there: to none).
//   The value form lets one model value say which of many rows has the focus.
// - Reading order is top to bottom, then leading to trailing (right to left in a right-to-left
//   layout); views whose rows overlap read as one line.
// - A view that layout leaves out (an arrangement ViewThatFits did not choose) is not stepped to.
// - Tab and Shift+Tab step in reading order among the focusable views of the focused view's
//   section (`View::focusSection`; the views outside every section form one more), wrapping
//   round. Ctrl+Tab, Ctrl+Shift+Tab, F6 and Shift+F6 step between sections in reading order of
//   their frames, each entered at the view it last had focused, or its first.
// - A modal section (`focusSection(FocusPresentation::modal)`) is presented over the rest: as it
//   appears it takes the focus to its first view in reading order, or to the view inside it
//   whose `focused` binding reads true as it comes (its default button), and while it lasts Tab
//   and the section keys step only among its views, and a `focused` binding outside it that turns
//   true is written false again instead of taking the focus. As it goes, the focus goes back to the view
//   that had it (or that a binding asked for) when it came, to none when none had it. Of two shown
//   at once, the later one to appear holds the steps and gives the focus back to the earlier.
// - A region (`focusSection(FocusPresentation::region)`, or `focusSection(FocusRegion)` to name it)
//   is a part of the window a screen reader reads as one: a search bar, a list, a footer. While a
//   window has regions and no modal section is shown, Ctrl+Tab, Ctrl+Shift+Tab, F6 and Shift+F6
//   step the reading focus over them instead: in order of their `order`, those of one order in
//   reading order of their frames, wrapping round, and from a region that left, on to the next
//   one after its place (the last before it, backwards). The keyboard focus stays where it is, so
//   typing still goes to the focused field. The region the reading focus rests on, unless it holds
//   the keyboard focus, is the focused one to a screen reader: the accessibility element formed at
//   or inside it (give it one of its own) says it is focused and takes the region's name. The
//   reading focus goes back with the keyboard focus as that moves, and is with it at first.
//   To Tab and to the keyboard's section steps a region is no section: its views are stepped as
//   those around it are.
//   `FocusRegion::isRead` binds whether the reading focus is on the region both ways: a step
//   writes false to the region it leaves and true to the one it reaches; the value turning true
//   moves the reading focus there, and turning false while there back to the keyboard focus.
// - A focused view that leaves the tree or can no longer take the focus hands it to the nearest
//   focusable view after it in reading order (before it when none follows), or to none.
// - The focused view and everything inside it read `env::isFocused` as true, to draw a focus ring.
#pragma once

#include "Platform/UI/Binding.h"
#include "Platform/UI/EnvironmentKey.h"

#include <string>

namespace tavlo::ui {

// How a focusable view takes the focus besides its binding.
enum class FocusInteractions { tab = 1, click = 2, all = 3 };

// How a focus section stands among the others: in place; presented over them as a sheet or
// pop-up is, taking the focus as it appears and giving it back as it goes; or as a region that
// the reading focus visits while the keyboard focus stays.
enum class FocusPresentation { inPlace, modal, region };

// What a region says of itself to the reading focus.
struct FocusRegion {
    // Its name while the reading focus is on it; empty leaves naming it to the element inside.
    std::string name;
    // Its place among the regions: lower first.
    int order = 0;
    // Whether the reading focus is on it; unbound when empty.
    Binding<bool> isRead;
};

inline bool allows(FocusInteractions interactions, FocusInteractions interaction)
{
    return (static_cast<int>(interactions) & static_cast<int>(interaction)) != 0;
}

namespace env {
inline const EnvironmentKey<bool> isFocused{"isFocused", false};
} // namespace env

} // namespace tavlo::ui
