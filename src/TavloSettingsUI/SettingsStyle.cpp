/*
 * Resolves design tokens to Qt colours, fonts and palettes. A theme is reached in two ways:
 * settingsTheme judges the scheme from a widget's palette, while tavloPalette is told it; both go
 * through themeFor, which adds the one shared accent. Since the first way reads the palette, a
 * widget must have its palette before tokenColor can answer for the right scheme. Colours are
 * resolved at the call, so a new accent or scheme reaches only what is asked for afterwards.
 */
#include "TavloSettingsUI/SettingsStyle.h"

#include "Platform/UI/Windows/QtConversions.h"
#include "Platform/UI/Text/QtFonts.h"
#include "TavloDesign/TavloAppearance.h"
#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloColorToken.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloTextScale.h"
#include "TavloDesign/TavloTextStyle.h"
#include "TavloDesign/TavloTheme.h"

#include <QLabel>
#include <QWidget>

#include <cmath>

namespace tavlo::settingsui {

namespace {

// State shared by the whole process, empty until setSettingsAccent is called. Access is not
// locked, so writer and readers belong on one thread.
std::optional<TavloRGBA>& settingsAccent()
{
    static std::optional<TavloRGBA> accent;
    return accent;
}

TavloTheme themeFor(ui::ColorScheme scheme)
{
    return TavloTheme(appearance(scheme, ui::ColorSchemeContrast::standard), false, settingsAccent());
}

} // namespace

void setSettingsAccent(std::optional<TavloRGBA> accent)
{
    // This stores the value and repaints nothing; a palette made earlier keeps the old accent
    // until tavloPalette is called again.
    settingsAccent() = accent;
}

TavloTheme settingsTheme(const QWidget& widget)
{
    // HSL lightness, the mean of the largest and smallest channel: a window of 32, 32, 32 has
    // about 0.13 and is dark, one of 240, 240, 240 has about 0.94 and is light. Exactly 0.5 counts
    // as light.
    const bool dark = widget.palette().color(QPalette::Window).lightnessF() < 0.5;
    return themeFor(dark ? ui::ColorScheme::dark : ui::ColorScheme::light);
}

QColor tokenColor(const TavloColorToken& token, const QWidget& widget)
{
    return ui::qtColor(token.color(settingsTheme(widget)));
}

QFont tokenFont(const TavloTextStyle& style)
{
    // The design's points are the window's logical pixels, whatever the screen's resolution.
    QFont font = ui::qtFont(style.font(TavloTextScale::medium));
    // Qt takes whole pixels, so 12.5 becomes 13. Setting pixels also makes QFont::pixelSize()
    // usable for callers that scale the font; it is -1 for a font sized in points.
    font.setPixelSize(static_cast<int>(std::lround(style.sizeAt(TavloTextScale::medium))));
    return font;
}

QPalette tavloPalette(ui::ColorScheme scheme)
{
    const TavloTheme theme = themeFor(scheme);
    const auto color = [&](const TavloColorToken& token) { return ui::qtColor(token.color(theme)); };
    // The tokens are translucent over the window; widgets need them composed onto it.
    const QColor window = color(TavloColor::surfaceSolid());
    // Blends each channel by the token's alpha and returns an opaque colour: 1.0 at alpha 0.1 over
    // a window channel of 0.2 gives 1.0 * 0.1 + 0.2 * 0.9 = 0.28.
    const auto over = [&](const TavloColorToken& token) {
        const QColor top = color(token);
        const double alpha = top.alphaF();
        return QColor::fromRgbF(static_cast<float>(top.redF() * alpha + window.redF() * (1 - alpha)),
                                static_cast<float>(top.greenF() * alpha + window.greenF() * (1 - alpha)),
                                static_cast<float>(top.blueF() * alpha + window.blueF() * (1 - alpha)));
    };
    QPalette palette;
    palette.setColor(QPalette::Window, window);
    palette.setColor(QPalette::WindowText, over(TavloColor::textPrimary()));
    palette.setColor(QPalette::Base, over(TavloColor::surfaceCard()));
    palette.setColor(QPalette::AlternateBase, over(TavloColor::surfaceWell()));
    palette.setColor(QPalette::Text, over(TavloColor::textPrimary()));
    palette.setColor(QPalette::PlaceholderText, over(TavloColor::textTertiary()));
    palette.setColor(QPalette::Button, over(TavloColor::surfaceRaised()));
    palette.setColor(QPalette::ButtonText, over(TavloColor::textPrimary()));
    palette.setColor(QPalette::ToolTipBase, over(TavloColor::surfaceRaised()));
    palette.setColor(QPalette::ToolTipText, over(TavloColor::textPrimary()));
    palette.setColor(QPalette::Highlight, over(TavloColor::accent()));
    palette.setColor(QPalette::HighlightedText, over(TavloColor::contentLabelLight()));
    palette.setColor(QPalette::Link, over(TavloColor::accent()));
    palette.setColor(QPalette::Mid, over(TavloColor::lineCard()));
    // The calls above name no colour group and so set the role in all groups; the disabled colours
    // have to come after them or they would be overwritten.
    palette.setColor(QPalette::Disabled, QPalette::WindowText, over(TavloColor::textTertiary()));
    palette.setColor(QPalette::Disabled, QPalette::Text, over(TavloColor::textTertiary()));
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, over(TavloColor::textTertiary()));
    return palette;
}

QLabel* makeNoteLabel(const TavloColorToken& color, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setWordWrap(true);
    label->setFont(tokenFont(TavloFont::meta));
    QPalette palette = label->palette();
    // The parent's palette picks the scheme, so the parent must not be null here, although QLabel
    // itself would accept that. The colour is fixed at this point and does not follow a later
    // change of theme.
    palette.setColor(QPalette::WindowText, tokenColor(color, *parent));
    label->setPalette(palette);
    return label;
}

} // namespace tavlo::settingsui
