#include "TavloDesign/TavloBanner.h"

#include "TavloDesign/DesignStrings.h"
#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloFontModifier.h"
#include "TavloDesign/TavloIconButtonStyle.h"
#include "TavloDesign/TavloIncreasedContrastBorderModifier.h"
#include "TavloDesign/TavloLayout.h"

#include "Platform/UI/Accessibility/AccessibilityAttributes.h"
#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Controls/ButtonStyle.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/Controls/ControlSize.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Drawing/Shape.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Drawing/Symbol.h"
#include "Platform/UI/Text/Text.h"

#include <limits>

namespace tavlo {
namespace {

constexpr double cornerRadius = 8;
constexpr double bannerHorizontalPadding = 10;
constexpr double bannerSpacing = 8;
constexpr double bannerGlyphPointSize = 13;
constexpr double closeGlyphPointSize = 10;
constexpr double closeButtonDiameter = 20;

struct KindLook {
    const char* symbol;
    const TavloColorToken& glyph;
    const TavloColorToken& fill;
};

KindLook lookOf(TavloBanner::Kind::Case kind)
{
    static const TavloColorToken problemFill = TavloColor::statusProblem().opacity(TavloColor::bannerTintOpacity);
    static const TavloColorToken pausedFill = TavloColor::statusPaused().opacity(TavloColor::bannerTintOpacity);
    switch (kind) {
    case TavloBanner::Kind::Case::problem:
        return {"exclamationmark.triangle.fill", TavloColor::statusProblemInk(), problemFill};
    case TavloBanner::Kind::Case::paused:
        return {"pause.circle.fill", TavloColor::statusPausedInk(), pausedFill};
    case TavloBanner::Kind::Case::info:
        break;
    }
    return {"info.circle.fill", TavloColor::glyphSecondary(), TavloColor::surfaceWellStrong()};
}

} // namespace

ui::View TavloBanner::body(ui::Context& context) const
{
    const Locale locale = context.environment(ui::env::locale);
    const ui::ErrandSender send = context.environment(ui::env::errandSender);
    const KindLook look = lookOf(kind.value);

    std::vector<ui::View> items{
        ui::Symbol(look.symbol, bannerGlyphPointSize, ui::Font::Weight::medium).foregroundStyle(look.glyph).accessibilityHidden()};
    if (kind.value == Kind::Case::paused && kind.remaining)
        items.push_back(ui::Text(*kind.remaining).modifier(tavloFont(TavloFont::meta)).foregroundStyle(TavloColor::textSecondary()));
    items.push_back(ui::Text(message)
                        .modifier(tavloFont(TavloFont::control))
                        .foregroundStyle(TavloColor::textPrimary())
                        .lineLimit(1)
                        .truncationMode(ui::TruncationMode::tail)
                        .frame(ui::FrameLimits{.maxWidth = std::numeric_limits<double>::infinity(), .alignment = ui::Alignment::leading})
                        .help(message));
    if (fixTitle && onFix) {
        items.push_back(
            ui::Button(*fixTitle, send.action(*onFix)).buttonStyle(ui::borderedButtonStyle()).controlSize(ui::ControlSize::small));
    }
    if (onClose) {
        items.push_back(ui::Button(send.action(*onClose), ui::Symbol("xmark", closeGlyphPointSize, ui::Font::Weight::semibold))
                            .buttonStyle(std::make_shared<TavloIconButtonStyle>(closeButtonDiameter))
                            .accessibilityLabel(DesignStrings::close(locale)));
    }
    const ui::View strip = ui::HStack({.alignment = ui::VerticalAlignment::center, .spacing = bannerSpacing}, std::move(items))
                               .padding(ui::EdgeInsets{.leading = bannerHorizontalPadding, .trailing = bannerHorizontalPadding})
                               .frame(ui::FixedFrame{.height = TavloLayout::Component::bannerHeight})
                               .background(ui::RoundedRectangle(cornerRadius).fill(look.fill));
    return strip.modifier(tavloIncreasedContrastBorder(cornerRadius)).accessibilityElement(ui::AccessibilityChildBehavior::contain);
}

} // namespace tavlo
