// A raised plate behind the view: its shape filled with "surfaceRaised", casting the e2 shadow,
// with the increased-contrast border over it. Under increased contrast e2 gives way, so the plate
// is outlined instead of lifted. The content is not clipped.
#pragma once

#include "TavloDesign/TavloSurfaceShape.h"

#include "Platform/UI/View.h"

namespace tavlo {

struct TavloRaisedSurfaceModifier {
    TavloSurfaceShape shape;

    ui::View body(ui::Context& context, const ui::View& content) const;
    bool operator==(const TavloRaisedSurfaceModifier&) const = default;
};

TavloRaisedSurfaceModifier tavloRaisedSurface(double cornerRadius);
TavloRaisedSurfaceModifier tavloRaisedCapsule();

} // namespace tavlo
