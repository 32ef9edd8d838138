// What fills or strokes a shape, and what text and symbols are drawn in: a colour, a gradient, or
// a style that is resolved from the environment of the view that draws it, each time it draws.
// The last is how named colours of a design system follow the colour scheme, contrast and accent
// above the view:
//
//     RoundedRectangle(5).fill(TavloColor::surfaceCard)   // a type with resolve(EnvironmentValues)
//
// Any type that is equality-comparable and has `Color resolve(const EnvironmentValues&) const`
// converts to a shape style.
#pragma once

#include "Platform/UI/Drawing/Color.h"
#include "Platform/UI/Drawing/ColorScheme.h"
#include "Platform/UI/EnvironmentValues.h"
#include "Platform/UI/Drawing/Gradient.h"
#include "Platform/UI/Drawing/Paint.h"

#include <concepts>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <variant>

namespace tavlo::ui {

template <typename T>
concept EnvironmentColor = requires(const T& style, const EnvironmentValues& environment)
{
    {
        style.resolve(environment)
        } -> std::convertible_to<Color>;
}
&&std::copy_constructible<T>&& std::equality_comparable<T>;

class ShapeStyle {
public:
    ShapeStyle(Color color) : style_(color) { }
    ShapeStyle(LinearGradient gradient) : style_(std::move(gradient)) { }
    ShapeStyle(AngularGradient gradient) : style_(std::move(gradient)) { }
    template <typename T>
    requires(!std::is_same_v<std::remove_cvref_t<T>, ShapeStyle>)
        && EnvironmentColor<T> ShapeStyle(T style)
        : style_(std::shared_ptr<const Dynamic>(std::make_shared<const DynamicModel<T>>(std::move(style))))
    {
    }

    // The paint for drawing in `bounds` (root coordinates) under `environment`.
    Paint resolve(const EnvironmentValues& environment, Rect bounds) const;

    bool operator==(const ShapeStyle& other) const;

private:
    class Dynamic {
    public:
        virtual ~Dynamic() = default;
        virtual Color resolve(const EnvironmentValues& environment) const = 0;
        virtual bool equals(const Dynamic& other) const = 0;
    };
    template <typename T> class DynamicModel final : public Dynamic {
    public:
        explicit DynamicModel(T style) : style_(std::move(style)) { }
        Color resolve(const EnvironmentValues& environment) const override { return style_.resolve(environment); }
        bool equals(const Dynamic& other) const override
        {
            const auto* same = dynamic_cast<const DynamicModel*>(&other);
            return same != nullptr && same->style_ == style_;
        }

    private:
        T style_;
    };

    std::variant<Color, LinearGradient, AngularGradient, std::shared_ptr<const Dynamic>> style_;
};

// The colour of text, symbols and shapes where no foreground style was set: the desktop's
// primary label colour for the colour scheme.
Color primaryLabelColor(ColorScheme scheme);

} // namespace tavlo::ui
