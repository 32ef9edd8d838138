// The bordered styles, drawn by the layer since no design token governs them: the label in the
// system font on one line, padded into a rounded rectangle of a fixed height per control size.
// Bordered fills the rectangle with a neutral veil of the colour scheme's ink (black on light,
// white on dark), thicker while pressed; prominent fills it with the tint (else the accent colour,
// else the desktop's blue) and sets the label in white, darkened while pressed. A disabled button
// is drawn faded and never pressed.
//
//   control size   font   height   corner radius   padding left and right
//   small          11     20       5               8
//   regular        13     24       6               10
#include "Platform/UI/Controls/ButtonStyle.h"

#include "Platform/UI/Context.h"
#include "Platform/UI/Controls/ControlSize.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Drawing/ForegroundPaint.h"
#include "Platform/UI/Drawing/Shape.h"

namespace tavlo::ui {
namespace {

struct ButtonMetrics {
    double fontSize;
    double height;
    double cornerRadius;
    double padding;
};

ButtonMetrics metricsFor(ControlSize size)
{
    return size == ControlSize::small ? ButtonMetrics{11, 20, 5, 8} : ButtonMetrics{13, 24, 6, 10};
}

Color neutralFill(ColorScheme scheme, bool pressed)
{
    double ink = scheme == ColorScheme::dark ? 1 : 0;
    double alpha = scheme == ColorScheme::dark ? (pressed ? 0.22 : 0.12) : (pressed ? 0.15 : 0.07);
    return {ink, ink, ink, alpha};
}

Color prominentFill(Color tint, bool pressed)
{
    if (!pressed)
        return tint;
    constexpr double darkening = 0.8;
    return {tint.red * darkening, tint.green * darkening, tint.blue * darkening, tint.alpha};
}

struct BorderedButtonBody {
    ButtonConfiguration configuration;
    bool isProminent;

    View body(Context& context) const
    {
        ButtonMetrics metrics = metricsFor(context.environment(env::controlSize));
        bool enabled = context.environment(env::isEnabled);
        bool pressed = configuration.isPressed && enabled;
        Color fill;
        if (isProminent) {
            fill = prominentFill(accentOf(context.environment(env::tint), context.environment(env::accentColor)), pressed);
        } else {
            fill = neutralFill(context.environment(env::colorScheme), pressed);
        }
        View label = configuration.label.font(Font::system(metrics.fontSize)).lineLimit(1);
        if (isProminent)
            label = label.foregroundColor({1, 1, 1, 1});
        return label.padding({.leading = metrics.padding, .trailing = metrics.padding})
            .frame(FixedFrame{.height = metrics.height})
            .background(RoundedRectangle(metrics.cornerRadius).fill(fill))
            .opacity(enabled ? 1 : 0.45);
    }

    bool operator==(const BorderedButtonBody&) const = default;
};

class BorderedButtonStyle final : public ButtonStyle {
public:
    explicit BorderedButtonStyle(bool prominent) : prominent_(prominent) { }

    View makeBody(const ButtonConfiguration& configuration) const override { return BorderedButtonBody{configuration, prominent_}; }

private:
    bool prominent_;
};

} // namespace

std::shared_ptr<const ButtonStyle> borderedButtonStyle()
{
    static const auto style = std::make_shared<const BorderedButtonStyle>(false);
    return style;
}

std::shared_ptr<const ButtonStyle> borderedProminentButtonStyle()
{
    static const auto style = std::make_shared<const BorderedButtonStyle>(true);
    return style;
}

} // namespace tavlo::ui
