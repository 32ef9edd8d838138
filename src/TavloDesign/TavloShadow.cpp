// The shadow table and the choice of layers per appearance.
#include "TavloDesign/TavloShadow.h"

#include "TavloDomain/HashCombiner.h"

namespace tavlo {
namespace {

using Layer = TavloShadow::Layer;

// Every shadow is black at some alpha.
Layer black(double y, double blur, double alpha)
{
    return Layer{y, blur, TavloRGBA{0, 0, 0, alpha}};
}

} // namespace

const std::vector<Layer>& TavloShadow::layers(TavloAppearance appearance) const
{
    static const std::vector<Layer> nothing;
    if (isIncreasedContrast(appearance) && isReplacedByBorderInIncreasedContrast)
        return nothing;
    return isDark(appearance) ? dark : light;
}

const TavloShadow& TavloShadow::e0()
{
    static const TavloShadow shadow{"e0", {}, {}, std::nullopt, false};
    return shadow;
}

const TavloShadow& TavloShadow::e1()
{
    static const TavloShadow shadow{"e1", {black(1, 2, 0.06), black(0, 0.5, 0.04)}, {black(1, 2, 0.3)}, std::nullopt, false};
    return shadow;
}

const TavloShadow& TavloShadow::e2()
{
    static const TavloShadow shadow{"e2", {black(4, 12, 0.1)}, {black(4, 12, 0.4)}, std::nullopt, true};
    return shadow;
}

const TavloShadow& TavloShadow::e3()
{
    static const TavloShadow shadow{"e3", {black(10, 28, 0.16)}, {black(10, 28, 0.5)}, std::nullopt, false};
    return shadow;
}

const TavloShadow& TavloShadow::panel()
{
    static const TavloShadow shadow{
        "panel", {black(12, 40, 0.18), black(0, 1, 0.2)}, {black(12, 40, 0.55)}, TavloRGBA{1, 1, 1, 0.1}, false};
    return shadow;
}

const TavloShadow& TavloShadow::text()
{
    static const TavloShadow shadow{"text", {black(0.5, 1.5, 0.35)}, {black(0.5, 1.5, 0.35)}, std::nullopt, false};
    return shadow;
}

const std::vector<TavloShadow>& TavloShadow::all()
{
    static const std::vector<TavloShadow> shadows{e0(), e1(), e2(), e3(), panel(), text()};
    return shadows;
}

} // namespace tavlo

template <> struct std::hash<tavlo::TavloShadow::Layer> {
    std::size_t operator()(const tavlo::TavloShadow::Layer& layer) const noexcept
    {
        return tavlo::HashCombiner().add(layer.y).add(layer.blur).add(layer.color).value();
    }
};

std::size_t std::hash<tavlo::TavloShadow>::operator()(const tavlo::TavloShadow& shadow) const noexcept
{
    return tavlo::HashCombiner()
        .add(shadow.name)
        .add(shadow.light)
        .add(shadow.dark)
        .add(shadow.darkInnerStroke)
        .add(shadow.isReplacedByBorderInIncreasedContrast)
        .value();
}
