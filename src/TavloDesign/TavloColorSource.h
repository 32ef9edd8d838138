// How a colour token obtains its colour once a theme is known (`TavloColorToken::Source`): four
// explicit colours, a system colour with its reference colours, the theme's accent (plain, at one of
// the theme's two tint opacities, or at a given opacity), another source with its alpha scaled per
// appearance, or another source made opaque.
//
// Sources are immutable and share their payload: a token derived from another (`opacity`,
// `opaque`) holds the base source without copying it. Equality compares the case and its payload
// exactly (doubles included).
#pragma once

#include "TavloDesign/TavloAdaptive.h"
#include "TavloDesign/TavloRGBA.h"
#include "TavloDesign/TavloSystemColor.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>

namespace tavlo {

struct TavloTheme;

class TavloColorSource {
public:
    enum class Case { fixed, system, accent, accentTint, accentOpacity, scaled, opaque };

    // A system colour at an alpha, as a source names it for drawing.
    struct SystemColor {
        TavloSystemColor color;
        double alpha;

        bool operator==(const SystemColor&) const = default;
    };

    static TavloColorSource fixed(TavloAdaptive<TavloRGBA> colors);
    static TavloColorSource system(TavloSystemColor color, TavloAdaptive<TavloRGBA> reference);
    static TavloColorSource accent();
    // The accent at the theme's selection tint opacity when the multiplier is exactly 1, at its
    // multi-selection tint opacity for any other multiplier.
    static TavloColorSource accentTint(double multiplier);
    static TavloColorSource accentOpacity(double opacity);
    static TavloColorSource scaled(TavloColorSource base, TavloAdaptive<double> factors);
    static TavloColorSource opaque(TavloColorSource base);

    Case sourceCase() const;
    // The colour in the theme, before the reduce-transparency rule of the token.
    TavloRGBA rgba(const TavloTheme& theme) const;
    // The system colour the source draws as: a system source at alpha 1, a scaled one over a system
    // base at the scaled alpha, nothing for every other case (an opaque one included).
    std::optional<SystemColor> systemColor(const TavloTheme& theme) const;

    bool operator==(const TavloColorSource& other) const;
    // The case's number, then the payload's values in order.
    std::size_t hashValue() const;

    // One per case: the payload kept behind the shared pointer.
    struct Payload;

private:
    explicit TavloColorSource(std::shared_ptr<const Payload> payload) : payload_(std::move(payload)) { }

    std::shared_ptr<const Payload> payload_;
};

} // namespace tavlo

template <> struct std::hash<tavlo::TavloColorSource> {
    std::size_t operator()(const tavlo::TavloColorSource& source) const noexcept { return source.hashValue(); }
};
