// Stroke tokens: a line's width, the clear gap between the outlined shape's edge and the line, and
// its dash pattern (empty for a solid line). Lines are drawn outside the gap: a ring around a view
// is a rounded rectangle padded out by `pathOutset()` and stroked with `width`.
//
// Tokens that share values (the selection, multi-selection and inactive rings) stay separate named
// tokens; as values they are equal.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

namespace tavlo::TavloStroke {

struct Token {
    double width = 0;
    double gap = 0;
    std::vector<double> dash;

    // From the shape's edge to the centre line of the stroke.
    double pathOutset() const { return gap + width * 0.5; }
    // The corner radius of a ring concentric with a shape of this corner radius.
    double pathRadius(double around) const { return around + pathOutset(); }

    bool operator==(const Token&) const = default;
};

// The default selection ring (selected shelf cards, queue-lane items, layout previews), the ring of
// the selected peek tile, and the ring that replaces it under increased contrast.
const Token& selectionRing();
const Token& selectionRingPeek();
const Token& selectionRingIC();
// The contrast line along the inner edge of a selection ring.
const Token& ringContrastLine();
// The ring of multi-selected items, with the opacity of its accent.
const Token& multiRing();
inline constexpr double multiRingOpacity = 0.55;
const Token& inactiveRing();
const Token& dashed();
// The outline of a drop target while a drag hovers over it.
const Token& dropHover();
// The line at the insertion point while reordering by drag, and the circle at its end.
const Token& insertionCaret();
inline constexpr double insertionCaretCircle = 6;
// The outline of a selected token (query chips, placeholder pills, fill-in fields, the shortcut
// recorder).
const Token& tokenSelected();
// The accent outline of a glass surface kept open, with the opacity of its accent.
const Token& keepOpen();
inline constexpr double keepOpenOpacity = 0.7;
// An accent outline drawn inside an edge, as on the order badge.
const Token& accentInner();

// One device pixel (1 / max(1, displayScale)), or one point under increased contrast.
double hairlineWidth(double displayScale, bool increasedContrast);

} // namespace tavlo::TavloStroke

template <> struct std::hash<tavlo::TavloStroke::Token> {
    std::size_t operator()(const tavlo::TavloStroke::Token& token) const noexcept;
};
