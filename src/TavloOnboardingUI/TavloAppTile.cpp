/*
 * Draws the draggable tile and builds what its drag offers. The two methods are independent: body
 * does not call dragItem, and dragItem uses nothing but appURL.
 */
#include "TavloOnboardingUI/TavloAppTile.h"

#include "TavloDesign/TavloBorderModifier.h"
#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloFontModifier.h"
#include "TavloDesign/TavloShadow.h"
#include "TavloDesign/TavloShadowModifier.h"
#include "TavloDesign/TavloSymbol.h"
#include "TavloOnboardingUI/OnboardingEnvironment.h"

#include "Platform/Text/FileURL.h"
#include "Platform/UI/AccessibilityAttributes.h"
#include "Platform/UI/AccessibilityTraits.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/Shape.h"
#include "Platform/UI/Stack.h"
#include "Platform/UI/Symbol.h"
#include "Platform/UI/Text.h"

namespace tavlo {

namespace {

// The glyph's 56 points and the 4-point gap leave 28 of the tile's 88 for the word, so a larger
// glyph or font has to fit within that.
constexpr double tileSide = 88;
constexpr double tileIconSide = 56;
constexpr double tileCornerRadius = 16;
constexpr std::string_view fileURLTypeName = "public.file-url";

// The text is taken by value so that it lives in the coroutine's own frame and does not depend on
// the closure that started it. There is nothing to wait for.
Task<std::optional<std::string>> tileURLText(std::string text)
{
    co_return text;
}

} // namespace

ui::ItemProvider TavloAppTile::dragItem() const
{
    ui::ItemProvider provider;
    // An empty path returns a provider with no representation registered, so no file URL is made
    // from it.
    if (appURL.empty())
        return provider;
    // The URL is worked out now and copied into the closure, so a request that comes later needs
    // neither the tile nor its path.
    const std::string url = FileURL::fromPath(appURL, false).text();
    provider.registerRepresentation(std::string(fileURLTypeName), ui::ItemProvider::Visibility::everyone, [url] { return tileURLText(url); });
    return provider;
}

ui::View TavloAppTile::body(ui::Context& context) const
{
    const OnboardingCopy copy = onboardingCopy(context);
    // One text serves as both the tooltip and the accessibility hint.
    const std::string hint = copy.text("onboarding.accessibility.tile.hint");
    return ui::VStack({ui::HorizontalAlignment::center, 4},
                      {
                          ui::Symbol(std::string(TavloSymbol::tavloGlyph), tileIconSide).foregroundStyle(TavloColor::accent()).frame(ui::FixedFrame{tileIconSide, tileIconSide}),
                          ui::Text("Tavlo").modifier(tavloFont(TavloFont::meta)).foregroundStyle(TavloColor::textPrimary()),
                      })
        .frame(ui::FixedFrame{tileSide, tileSide})
        .background(ui::RoundedRectangle(tileCornerRadius).fill(TavloColor::surfaceCard()))
        .modifier(tavloBorder(TavloColor::lineCard(), tileCornerRadius))
        .modifier(tavloShadow(TavloShadow::e2()))
        .help(hint)
        .accessibilityElement(ui::AccessibilityChildBehavior::ignore)
        .accessibilityLabel(copy.text("onboarding.accessibility.tile.label"))
        .accessibilityHint(hint)
        .accessibilityAddTraits(ui::AccessibilityTraits::image)
        .testTag("onboarding.accessibility.tile");
}

} // namespace tavlo
