// A shadow token cast by a view, for the appearance of its traits: always exactly two shadows, the
// token's first layer and then its second around the result, a missing layer drawn as a clear
// shadow of radius 0 (so a token that gives way to a border under increased contrast casts two
// clear ones). A layer's radius is half its blur.
#pragma once

#include "TavloDesign/TavloShadow.h"

#include "Platform/UI/View.h"

namespace tavlo {

struct TavloShadowModifier {
    TavloShadow shadow;

    ui::View body(ui::Context& context, const ui::View& content) const;
    bool operator==(const TavloShadowModifier&) const = default;
};

TavloShadowModifier tavloShadow(const TavloShadow& shadow);

} // namespace tavlo
