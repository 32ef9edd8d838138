// Motion tokens as animations of the view layer.
#include "TavloDesign/TavloMotionToken.h"

#include "TavloDomain/HashCombiner.h"

#include <numbers>

namespace tavlo {
namespace {

// Keyframes and continuous values fall through to no animation, because the views that own them do
// the moving.
ui::Animation animationOf(const TavloMotionToken::Curve& curve)
{
    if (const auto* timing = std::get_if<TavloMotionToken::Timing>(&curve))
        return ui::Animation::timingCurve(timing->x1, timing->y1, timing->x2, timing->y2, timing->duration);
    // The 1 is the damping fraction and the 0 the blend duration. `springDamping` assumes the same
    // critical damping, so changing the fraction here alone would make view and layer springs
    // differ.
    if (const auto* spring = std::get_if<TavloMotionToken::Spring>(&curve))
        return ui::Animation::spring(spring->response, 1, 0);
    return ui::Animation::none();
}

void addCurve(HashCombiner& hash, const TavloMotionToken::Curve& curve)
{
    // The index goes in first so that curves without values, none and continuous, still hash
    // apart, as do curves of different kinds holding equal numbers.
    hash.add(curve.index());
    if (const auto* timing = std::get_if<TavloMotionToken::Timing>(&curve))
        hash.add(timing->x1).add(timing->y1).add(timing->x2).add(timing->y2).add(timing->duration);
    else if (const auto* spring = std::get_if<TavloMotionToken::Spring>(&curve))
        hash.add(spring->response);
    else if (const auto* keyframes = std::get_if<TavloMotionToken::Keyframes>(&curve))
        hash.add(keyframes->values).add(keyframes->duration);
}

} // namespace

TavloMotionToken TavloMotionToken::reduced() const
{
    // With the reduced curve in both places, reducing again changes nothing but the name, which
    // gains a second suffix.
    return TavloMotionToken{name + ".reduced", reducedCurve, Reduction::unchanged, reducedCurve};
}

ui::Animation TavloMotionToken::animation() const
{
    return animationOf(curve);
}

ui::Animation TavloMotionToken::animation(bool reduceMotion) const
{
    // Only the curve is swapped here. The kind of reduction is not consulted, so a caller that
    // must leave out an effect or flash instead has to read `reduction` itself.
    return reduceMotion ? reduced().animation() : animation();
}

double TavloMotionToken::duration() const
{
    if (const auto* timing = std::get_if<Timing>(&curve))
        return timing->duration;
    // The response is a nominal length, not the time the spring takes to settle; `caAnimation`
    // asks the animation for that.
    if (const auto* spring = std::get_if<Spring>(&curve))
        return spring->response;
    if (const auto* keyframes = std::get_if<Keyframes>(&curve))
        return keyframes->duration;
    return 0;
}

std::optional<double> TavloMotionToken::springStiffness() const
{
    const auto* spring = std::get_if<Spring>(&curve);
    if (spring == nullptr)
        return std::nullopt;
    // A response of 0.2 gives an angular frequency of about 31.4 and so a stiffness of about 987.
    const double angular = 2 * std::numbers::pi / spring->response;
    return angular * angular;
}

std::optional<double> TavloMotionToken::springDamping() const
{
    const auto* spring = std::get_if<Spring>(&curve);
    if (spring == nullptr)
        return std::nullopt;
    // Critical damping at unit mass is twice the angular frequency: about 62.8 for a response of
    // 0.2.
    return 4 * std::numbers::pi / spring->response;
}

std::optional<ui::Animation> TavloMotionToken::caTimingFunction() const
{
    const auto* timing = std::get_if<Timing>(&curve);
    if (timing == nullptr)
        return std::nullopt;
    // The round trip through float drops the extra digits, so 0.58 becomes about 0.57999998. The
    // duration is passed on unrounded.
    const auto single = [](double value) { return static_cast<double>(static_cast<float>(value)); };
    return ui::Animation::timingCurve(single(timing->x1), single(timing->y1), single(timing->x2), single(timing->y2), timing->duration);
}

std::optional<TavloLayerAnimation> TavloMotionToken::caAnimation(std::string keyPath) const
{
    if (const std::optional<ui::Animation> timing = caTimingFunction())
        return TavloLayerAnimation{std::move(keyPath), duration(), timing, std::nullopt};
    if (!std::holds_alternative<Spring>(curve))
        return std::nullopt;
    // Both optionals hold a value here, since the curve has just been found to be a spring. The
    // leading 1 is the unit mass that the two formulas assume.
    const TavloLayerAnimation::Spring spring{1, *springStiffness(), *springDamping(), 0};
    return TavloLayerAnimation{std::move(keyPath), animation().totalDuration(), std::nullopt, spring};
}

} // namespace tavlo

// Covers the same four fields as the defaulted equality, so equal tokens hash alike; a field added
// to the token belongs here too.
std::size_t std::hash<tavlo::TavloMotionToken>::operator()(const tavlo::TavloMotionToken& token) const noexcept
{
    tavlo::HashCombiner hash;
    hash.add(token.name);
    tavlo::addCurve(hash, token.curve);
    hash.add(token.reduction);
    tavlo::addCurve(hash, token.reducedCurve);
    return hash.value();
}
