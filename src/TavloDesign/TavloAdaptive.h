// A value held once per appearance: the container in which colour tokens keep their four variants
// and other token tables their per-appearance numbers.
//
//     TavloAdaptive<double> opacity(0.1, 0.18, 0.12, 0.2);
//     double value = opacity[theme.appearance()];
#pragma once

#include "TavloDesign/TavloAppearance.h"

#include <type_traits>
#include <utility>

namespace tavlo {

template <typename Value> struct TavloAdaptive {
    Value light;
    Value dark;
    Value increasedContrastLight;
    Value increasedContrastDark;

    constexpr TavloAdaptive(Value light, Value dark, Value increasedContrastLight, Value increasedContrastDark)
        : light(std::move(light)), dark(std::move(dark)), increasedContrastLight(std::move(increasedContrastLight)),
          increasedContrastDark(std::move(increasedContrastDark))
    {
    }
    // The increased-contrast forms repeat the plain ones.
    constexpr TavloAdaptive(const Value& light, const Value& dark) : TavloAdaptive(light, dark, light, dark) { }
    // One value for all four appearances.
    constexpr explicit TavloAdaptive(const Value& all) : TavloAdaptive(all, all, all, all) { }

    constexpr const Value& operator[](TavloAppearance appearance) const
    {
        switch (appearance) {
        case TavloAppearance::light:
            return light;
        case TavloAppearance::dark:
            return dark;
        case TavloAppearance::increasedContrastLight:
            return increasedContrastLight;
        case TavloAppearance::increasedContrastDark:
            return increasedContrastDark;
        }
        return light;
    }

    // The transform applied to the four values in the order light, dark, increased-contrast light,
    // increased-contrast dark.
    template <typename Transform>
    constexpr auto map(Transform transform) const -> TavloAdaptive<std::invoke_result_t<Transform, const Value&>>
    {
        auto mappedLight = transform(light);
        auto mappedDark = transform(dark);
        auto mappedIncreasedContrastLight = transform(increasedContrastLight);
        auto mappedIncreasedContrastDark = transform(increasedContrastDark);
        return {std::move(mappedLight), std::move(mappedDark), std::move(mappedIncreasedContrastLight),
                std::move(mappedIncreasedContrastDark)};
    }

    constexpr bool operator==(const TavloAdaptive&) const = default;
};

} // namespace tavlo
