// The small rounded square that tells what kind of content a clip holds: the kind's symbol in its
// ink on its fill. The colour kind shows a colour wheel, or, given the clip's own colour, becomes
// a swatch of it: over a checkerboard where the colour is translucent, outlined with one device
// pixel of "lineCard", its glyph in whichever content label contrasts with the colour seen over
// the light checker square. A clip colour given for any other kind is ignored.
//
// Sizes are fixed (not scaled with the text); only the symbol changes in a right-to-left layout;
// the badge has no states and is hidden from accessibility (the row that holds it speaks).
#pragma once

#include "TavloDesign/TavloAppearance.h"
#include "TavloDesign/TavloColorToken.h"
#include "TavloDesign/TavloRGBA.h"
#include "TavloDesign/TavloSymbolKind.h"

#include "Platform/UI/View.h"

#include <array>
#include <optional>

namespace tavlo {

struct TavloTypeBadge {
    enum class Size { regular, small, mini, large };
    static constexpr std::array<Size, 4> allSizes{Size::regular, Size::small, Size::mini, Size::large};

    struct Metrics {
        double dimension = 0;
        double cornerRadius = 0;
        double symbolPointSize = 0;
        double checkerSquareSize = 0;
    };
    static constexpr Metrics metrics(Size size)
    {
        switch (size) {
        case Size::small:
            return {16, 4, 9, 4};
        case Size::mini:
            return {14, 4, 8, 3.5};
        case Size::large:
            return {36, 8, 18, 9};
        case Size::regular:
            break;
        }
        return {18, 5, 10, 4.5};
    }

    TavloSymbol::Kind kind = TavloSymbol::Kind::plainText;
    Size size = Size::regular;
    std::optional<TavloRGBA> clipColor;

    // The glyph colour on a swatch of `clipColor` in `appearance`: judged against the colour
    // composited over the light checker square.
    static const TavloColorToken& swatchLabel(const TavloRGBA& clipColor, TavloAppearance appearance);

    ui::View body(ui::Context& context) const;
    bool operator==(const TavloTypeBadge&) const = default;
};

} // namespace tavlo
