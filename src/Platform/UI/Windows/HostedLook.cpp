/*
 * Carries environment values onto a live Qt widget and works out the size of a one-line control.
 * applyHostedLook is the full pass: the font through applyHostedFont, then the palette, enabled
 * state and accessible name, each compared with what the widget holds before it is set.
 * hostedControlSize needs no widget, so it can answer before one is made.
 */
#include "Platform/UI/Windows/HostedLook.h"

#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Drawing/ForegroundPaint.h"
#include "Platform/UI/Windows/QtConversions.h"
#include "Platform/UI/Text/QtFonts.h"
#include "Platform/UI/Drawing/ShapeStyle.h"
#include "Platform/UI/Text/TextMeasurer.h"

#include <QWidget>

#include <algorithm>
#include <cmath>
#include <variant>

namespace tavlo::ui {

void applyHostedFont(QWidget& widget, const EnvironmentValues& environment)
{
    // At 96 dpi a size of 13 is set as 13 * 72 / 96 = 9.75 points, which Qt draws as 13 pixels.
    QFont font = qtFont(environment[env::font]);
    // Qt sizes fonts in points of the screen's dpi.
    font.setPointSizeF(environment[env::font].size * 72.0 / widget.logicalDpiY());
    if (widget.font() != font)
        widget.setFont(font);
}

Color hostedTextColor(QWidget& widget, const EnvironmentValues& environment)
{
    // The widget's current size counts here, so its geometry must be set first.
    Rect bounds{{0, 0}, {static_cast<double>(widget.width()), static_cast<double>(widget.height())}};
    Paint paint = foregroundPaint(environment, bounds);
    if (const auto* color = std::get_if<Color>(&paint))
        return *color;
    return primaryLabelColor(environment[env::colorScheme]);
}

void applyHostedLook(QWidget& widget, const EnvironmentValues& environment, const std::string& accessibilityLabel,
                     std::optional<Color> textColor)
{
    applyHostedFont(widget, environment);
    QColor text = qtColor(textColor.value_or(hostedTextColor(widget, environment)));
    // Starting from the widget's own palette keeps the roles not set here, such as an editor's
    // transparent base.
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::ButtonText, text);
    if (palette != widget.palette())
        widget.setPalette(palette);
    if (bool enabled = environment[env::isEnabled]; widget.isEnabled() != enabled)
        widget.setEnabled(enabled);
    if (widget.accessibleName() != qtString(accessibilityLabel))
        widget.setAccessibleName(qtString(accessibilityLabel));
}

Size hostedControlSize(const std::vector<std::string>& texts, const EnvironmentValues& environment, const TextMeasurer& measurer,
                       double chrome, double verticalChrome)
{
    const Font& font = environment[env::font];
    double widest = 0;
    for (const std::string& text : texts)
        widest = std::max(widest, measurer.advance(text, font, 0));
    // With no texts the width is the chrome alone; 41.2 of text and 12 of chrome give 54.
    return {std::ceil(widest + chrome), std::ceil(measurer.lineHeight(font) + verticalChrome)};
}

} // namespace tavlo::ui
