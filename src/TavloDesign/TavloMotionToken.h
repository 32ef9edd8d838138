// A named motion: the curve an animated change normally takes, and what becomes of it when the
// user asks the desktop to reduce motion (a kind of reduction and a replacement curve).
//
// A curve is no animation, a cubic Bézier timing curve, a critically damped spring (damping
// fraction 1, blend duration 0), keyframes that the view owning them runs over their duration, or a
// value driven continuously by the view that shows it. Only timing curves and springs become an
// implicit animation of the view layer; the others animate with none.
#pragma once

#include "TavloDesign/TavloLayerAnimation.h"

#include "Platform/UI/Animation/Animation.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace tavlo {

struct TavloMotionToken {
    struct None {
        bool operator==(const None&) const = default;
    };
    struct Timing {
        double x1 = 0;
        double y1 = 0;
        double x2 = 0;
        double y2 = 0;
        double duration = 0;
        bool operator==(const Timing&) const = default;
    };
    struct Spring {
        double response = 0;
        bool operator==(const Spring&) const = default;
    };
    struct Keyframes {
        std::vector<double> values;
        double duration = 0;
        bool operator==(const Keyframes&) const = default;
    };
    struct Continuous {
        bool operator==(const Continuous&) const = default;
    };
    using Curve = std::variant<None, Timing, Spring, Keyframes, Continuous>;

    // What the animated change becomes under reduce motion; the replacement timing is `reducedCurve`.
    enum class Reduction {
        unchanged, // the same animation
        instant, // applied at once
        omitted, // the effect is left out altogether
        crossfadeInPlace, // fades where it stands instead of moving or scaling
        shadowOnly, // only the elevation changes, not position or scale
        flash, // a brief highlight instead of the travel or shake
        steps, // advances in discrete steps instead of continuously
    };

    std::string name;
    Curve curve;
    Reduction reduction = Reduction::unchanged;
    Curve reducedCurve;

    const std::string& description() const { return name; }

    // The token as reduce motion makes it: named "<name>.reduced", its reduced curve in both places.
    TavloMotionToken reduced() const;
    ui::Animation animation() const;
    ui::Animation animation(bool reduceMotion) const;
    // The timing curve's duration, the spring's response or the keyframes' total; 0 otherwise.
    double duration() const;
    // For a spring of response r, the stiffness (2π ÷ r)² and damping 4π ÷ r of an equivalent
    // critically damped spring of unit mass; none for any other curve.
    std::optional<double> springStiffness() const;
    std::optional<double> springDamping() const;
    // The timing curve for a layer, its control points kept at single precision as layers store
    // them; none for any other curve.
    std::optional<ui::Animation> caTimingFunction() const;
    // The layer animation of `keyPath`: the timing curve over its duration, or the equivalent spring
    // running for its own settling time; none for curves that are not animations.
    std::optional<TavloLayerAnimation> caAnimation(std::string keyPath) const;

    bool operator==(const TavloMotionToken&) const = default;
};

} // namespace tavlo

template <> struct std::hash<tavlo::TavloMotionToken> {
    std::size_t operator()(const tavlo::TavloMotionToken& token) const noexcept;
};
