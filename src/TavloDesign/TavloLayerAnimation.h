// An explicit animation of one property of a drawn layer, for views that animate a layer by hand
// (a clip departing the shelf) rather than through a change of the view tree: the property's key
// path, how long it runs, and either a timing curve or a spring of unit mass.
#pragma once

#include "Platform/UI/Animation/Animation.h"

#include <optional>
#include <string>

namespace tavlo {

struct TavloLayerAnimation {
    // A spring as a layer runs it: a unit mass on a spring of `stiffness` with `damping`, starting
    // at rest.
    struct Spring {
        double mass = 1;
        double stiffness = 0;
        double damping = 0;
        double initialVelocity = 0;

        bool operator==(const Spring&) const = default;
    };

    std::string keyPath;
    // The timing curve's duration, or the time the spring takes to settle.
    double duration = 0;
    // Exactly one of the two.
    std::optional<ui::Animation> timingFunction;
    std::optional<Spring> spring;

    bool operator==(const TavloLayerAnimation&) const = default;
};

} // namespace tavlo
