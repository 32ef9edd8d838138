// What kind of thing an accessibility element is and what state it is in, as a set of flags.
#pragma once

#include <cstdint>

namespace tavlo::ui {

struct AccessibilityTraits {
    enum Flag : std::uint32_t {
        button = 1 << 0,
        selected = 1 << 1,
        header = 1 << 2,
        modal = 1 << 3,
        image = 1 << 4,
        staticText = 1 << 5,
        // A list of items and one of its items: a screen reader tells an item's place in its list
        // ("3 of 30"); the selected item is selected, and focused only in a list that follows the
        // keyboard (below).
        list = 1 << 6,
        listItem = 1 << 7,
        // An on-or-off mark apart from being the highlighted one (whether a clip is on the
        // pinboard a chooser's item names): in a list, selected means highlighted, so the mark is
        // told as checked or not checked.
        checkable = 1 << 8,
        checked = 1 << 9,
        // One of a few exclusive choices (a layout of two): a screen reader says it is a radio
        // button and whether it is the one checked.
        radioButton = 1 << 10,
        // A list whose selection the keyboard moves while the keyboard stays in a field beside it
        // (the clips under the query field, an overlay's rows under its filter): its selected item
        // is that field's active descendant, which a screen reader follows as the focus while the
        // window is active. Any other list's selected item (the current scope tab) is only selected.
        followsKeyboard = 1 << 11,
    };

    std::uint32_t flags = 0;

    AccessibilityTraits() = default;
    AccessibilityTraits(Flag flag) : flags(flag) { }
    static AccessibilityTraits of(std::uint32_t flags)
    {
        AccessibilityTraits traits;
        traits.flags = flags;
        return traits;
    }

    bool contains(Flag flag) const { return (flags & flag) != 0; }
    AccessibilityTraits operator|(AccessibilityTraits other) const { return of(flags | other.flags); }
    AccessibilityTraits without(AccessibilityTraits other) const { return of(flags & ~other.flags); }
    bool operator==(const AccessibilityTraits&) const = default;
};

inline AccessibilityTraits operator|(AccessibilityTraits::Flag left, AccessibilityTraits::Flag right)
{
    return AccessibilityTraits(left) | AccessibilityTraits(right);
}

} // namespace tavlo::ui
