// The small capsule token of the search and filter interface: one term, as a label optionally
// preceded by its key part (in a secondary colour), with an optional leading glyph, a count on
// filter-tray toggles and a remove button on query terms. Five variants:
//
// | variant      | base height  | padding (leading, trailing) | extras                              |
// |--------------|--------------|-----------------------------|-------------------------------------|
// | `query`      | given        | 8, 4                        | leading view, remove button         |
// | `negated`    | given        | 8, 4                        | "minus.circle", remove button; "Not …" |
// | `readOnly`   | 24           | 8, 8                        | leading view                        |
// | `filterTray` | 26           | 10, 10                      | checkmark, leading view, count      |
// | `suggestion` | 24           | 8, 8                        | leading view                        |
//
// Heights follow the text scale on whole points. A chip with an action is a button (filter-tray
// chips shrink to 0.97 while pressed, never under reduce motion); without one it is a label. The
// action and the remove button's `onRemove` are errands (Platform/UI/Errand.h) sent to the
// environment's handlers, so a chip built anew with equal values is equal and keeps its body; so is
// one whose `leading` is a component of equal value (a type badge, a pinboard dot). Under
// increased contrast every chip has a one-point "lineCard" border; a selected query or negated
// chip a 1.5-point accent border above it. Labels wider than 160 points are cut in the middle and
// never shrink further. Query and negated chips are accessibility containers (the remove button
// an element of its own); the others one combined element. Texts come from the design strings in
// the environment's locale.
#pragma once

#include "TavloDesign/TavloColorToken.h"

#include "Platform/Text/Locale.h"
#include "Platform/UI/Errand.h"
#include "Platform/UI/View.h"

#include <cstddef>
#include <optional>
#include <string>

namespace tavlo {

struct TavloChip {
    struct Variant {
        enum class Kind { query, negated, readOnly, filterTray, suggestion };
        Kind kind = Kind::readOnly;
        double height = 0;

        static Variant query(double height) { return {Kind::query, height}; }
        static Variant negated(double height) { return {Kind::negated, height}; }
        static Variant readOnly() { return {Kind::readOnly, 0}; }
        static Variant filterTray() { return {Kind::filterTray, 0}; }
        static Variant suggestion() { return {Kind::suggestion, 0}; }

        bool hasRemoveButton() const { return kind == Kind::query || kind == Kind::negated; }
        // Before the text scale.
        double baseHeight() const;
        // Equal kinds, and equal heights (as numbers, so 0 equals -0) for the two kinds with one.
        bool operator==(const Variant& other) const { return kind == other.kind && (!hasRemoveButton() || height == other.height); }
    };

    std::string label;
    std::optional<std::string> keyPart;
    Variant variant;
    bool isSelected = false;
    std::optional<std::string> count;
    std::optional<ui::Errand> action;
    std::optional<ui::Errand> onRemove;
    ui::View leading;

    // What the chip says: for a negated chip "Not " and its key part and label in the locale;
    // otherwise the label.
    std::string displayText(const Locale& locale) const;
    // The tooltip: the key part (not for negated chips, which say it already) and the display text.
    std::string helpText(const Locale& locale) const;
    // The background for a press and hover state.
    const TavloColorToken& fill(bool isPressed, bool isHovered, bool isEnabled) const;

    ui::View body(ui::Context& context) const;
    bool operator==(const TavloChip&) const = default;
};

} // namespace tavlo

template <> struct std::hash<tavlo::TavloChip::Variant> {
    std::size_t operator()(const tavlo::TavloChip::Variant& variant) const noexcept;
};
