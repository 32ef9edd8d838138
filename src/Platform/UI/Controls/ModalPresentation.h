// Marks content presented modally over the rest of a window (a sheet): while it is in the tree,
// only the keyboard shortcuts inside it are live (KeyboardShortcut.h), so Enter and Esc reach the
// sheet's buttons and never the dimmed content behind it. Where several are shown, the front-most
// one counts. It changes nothing else: dimming, blocking the pointer and the accessibility trait
// are the presenter's.
#pragma once

namespace tavlo::ui {

class Context;
class View;

struct ModalPresentation {
    View body(Context& context, const View& content) const;
    bool operator==(const ModalPresentation&) const = default;
};

} // namespace tavlo::ui
