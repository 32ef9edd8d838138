// Traits read from a component's environment, themes made from an appearance or the environment,
// and the accent-derived opacities of a theme.
#include "DesignTesting.h"

#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloEnvironment.h"
#include "TavloDesign/TavloEnvironmentTraits.h"
#include "TavloDesign/TavloTheme.h"

#include "Platform/UI/EnvironmentKeys.h"

#include <gtest/gtest.h>

#include <functional>

namespace tavlo {
namespace {

using Place = std::function<ui::View(ui::View)>;

// Builds the traits inside a component's context, with `place` wrapping the reading view in the
// environment under test. The "defaults" case hands over an empty Place, which would throw
// std::bad_function_call if it were called directly.
TavloEnvironmentTraits traitsUnder(const Place& place)
{
    // The unary plus turns the lambda into a plain function pointer. That works only while it
    // captures nothing, so whatever a test varies has to come in through `place`.
    return testing::readInTree(
        +[](ui::Context& context) { return TavloEnvironmentTraits(context); }, place);
}

TavloTheme themeUnder(const Place& place)
{
    return testing::readInTree(
        +[](ui::Context& context) { return TavloTheme(context); }, place);
}

TEST(TavloEnvironmentTraits, DeriveAppearanceLinesAndTransparency)
{
    // hairline and pixel are separate expectations because they part under increased contrast: on
    // a 2x display the pixel is 0.5 while the hairline stays a full point.
    struct Case {
        const char* name;
        Place place;
        TavloAppearance appearance;
        double hairline;
        double pixel;
        bool reduceTransparency;
    };
    // A pixel is one divided by the display scale, but no more than one point: 2 gives 0.5 and 3
    // gives a third, while 0 and 0.5 both give 1 instead of infinity and 2. Transparency is
    // reduced by either of two sources, the app's solid background or the desktop's own setting.
    const Case cases[] = {
        {"defaults", {}, TavloAppearance::light, 1, 1, false},
        {"forced contrast", [](ui::View v) { return v.modifier(tavloIncreasedContrast(true)); }, TavloAppearance::increasedContrastLight, 1,
         1, false},
        {"2x", [](ui::View v) { return v.environment(ui::env::displayScale, 2.0); }, TavloAppearance::light, 0.5, 0.5, false},
        {"3x", [](ui::View v) { return v.environment(ui::env::displayScale, 3.0); }, TavloAppearance::light, 1.0 / 3, 1.0 / 3, false},
        {"scale 0", [](ui::View v) { return v.environment(ui::env::displayScale, 0.0); }, TavloAppearance::light, 1, 1, false},
        {"scale 0.5", [](ui::View v) { return v.environment(ui::env::displayScale, 0.5); }, TavloAppearance::light, 1, 1, false},
        {"desktop contrast on 2x, dark",
         [](ui::View v) {
             // Three different keys are set, so their order does not matter here. Contrast and
             // scheme combine into the one appearance increasedContrastDark.
             return v.environment(ui::env::displayScale, 2.0)
                 .environment(ui::env::colorSchemeContrast, ui::ColorSchemeContrast::increased)
                 .environment(ui::env::colorScheme, ui::ColorScheme::dark);
         },
         TavloAppearance::increasedContrastDark, 1, 0.5, false},
        {"solid background", [](ui::View v) { return v.modifier(tavloSolidBackground(true)); }, TavloAppearance::light, 1, 1, true},
        {"desktop reduce transparency", [](ui::View v) { return v.environment(ui::env::reduceTransparency, true); }, TavloAppearance::light,
         1, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TavloEnvironmentTraits traits = traitsUnder(c.place);
        EXPECT_EQ(traits.appearance(), c.appearance);
        // The expected value comes from the free function applied to the expected appearance, so
        // the trait and that function cannot drift apart.
        EXPECT_EQ(traits.isIncreasedContrast(), isIncreasedContrast(c.appearance));
        EXPECT_DOUBLE_EQ(traits.hairline(), c.hairline);
        EXPECT_DOUBLE_EQ(traits.pixel(), c.pixel);
        EXPECT_EQ(traits.reduceTransparency(), c.reduceTransparency);
    }
    const TavloEnvironmentTraits scaled = traitsUnder([](ui::View v) { return v.modifier(tavloTextScale(TavloTextScale::largest)); });
    EXPECT_EQ(scaled.textScale(), TavloTextScale::largest);
}

TEST(TavloEnvironmentTraits, PinnedAppearanceLiftsAForcedContrast)
{
    // The pin is applied first and so sits inside the forced contrast, which reaches it from
    // further out. Reading forcesIncreasedContrast as well shows that the flag itself is cleared,
    // not just passed over by appearance().
    const TavloEnvironmentTraits pinned =
        traitsUnder([](ui::View v) { return v.modifier(tavloAppearance(TavloAppearance::light)).modifier(tavloIncreasedContrast(true)); });
    EXPECT_EQ(pinned.appearance(), TavloAppearance::light);
    EXPECT_FALSE(pinned.forcesIncreasedContrast);

    // A pin can also bring increased contrast and the dark scheme by itself, with neither set in
    // the environment.
    const TavloEnvironmentTraits dark =
        traitsUnder([](ui::View v) { return v.modifier(tavloAppearance(TavloAppearance::increasedContrastDark)); });
    EXPECT_EQ(dark.appearance(), TavloAppearance::increasedContrastDark);
}

// The accent is chosen in order: the tavloAccent override, then the environment's accentColor,
// then the default of the scheme.
TEST(TavloTheme, FromTheEnvironment)
{
    const TavloTheme solid = themeUnder([](ui::View v) { return v.modifier(tavloSolidBackground(true)); });
    EXPECT_TRUE(solid.reduceTransparency);
    EXPECT_EQ(solid.accent, TavloColor::referenceAccent.light);

    const TavloTheme forced = themeUnder([](ui::View v) { return v.modifier(tavloIncreasedContrast(true)); });
    EXPECT_EQ(forced.appearance(), TavloAppearance::increasedContrastLight);

    // The override is taken as it is, alpha included, before the desktop's accent.
    const TavloRGBA halfRed = TavloRGBA::hex(0xFF0000, 0.5);
    // Both accents are present, opaque green from the desktop and half-transparent red from the
    // override, so the result shows which one wins.
    const TavloTheme overridden = themeUnder([&](ui::View v) {
        return v.environment(ui::env::accentColor, ui::Color{0, 1, 0, 1}).modifier(tavloAccent(halfRed));
    });
    EXPECT_EQ(overridden.accent, halfRed);

    const TavloTheme desktop = themeUnder([](ui::View v) { return v.environment(ui::env::accentColor, ui::Color{0, 1, 0, 1}); });
    EXPECT_EQ(desktop.accent, (TavloRGBA{0, 1, 0, 1}));

    // With no accent given, a theme read from a dark environment takes the dark default.
    // TavloTheme::current differs: ThemeObserverTests expects it to keep the light reference
    // accent in the dark scheme.
    const TavloTheme dark = themeUnder([](ui::View v) { return v.environment(ui::env::colorScheme, ui::ColorScheme::dark); });
    EXPECT_EQ(dark.accent, TavloRGBA::hex(0x0A84FF));
}

TEST(TavloTheme, FromAnAppearance)
{
    // The short constructor splits the appearance into scheme and contrast, and fills in unreduced
    // transparency and the default accent of that appearance.
    EXPECT_EQ(TavloTheme(TavloAppearance::dark),
              TavloTheme(ui::ColorScheme::dark, ui::ColorSchemeContrast::standard, false, TavloRGBA::hex(0x0A84FF)));
    EXPECT_EQ(TavloTheme(TavloAppearance::increasedContrastLight).accent, TavloRGBA::hex(0x007AFF));
    // Alpha counts in theme equality, so the same blue at half opacity makes a different theme.
    EXPECT_NE(TavloTheme(TavloAppearance::light, false, TavloRGBA::hex(0x007AFF, 0.5)), TavloTheme(TavloAppearance::light));
}

TEST(TavloTheme, SelectionTintsOfTheDefaultAccent)
{
    struct Case {
        TavloAppearance appearance;
        double selection;
        double multi;
    };
    // Each multi-selection value equals 0.6 of the selection value rounded to hundredths: 0.28
    // gives 0.168, so 0.17, and 0.24 gives 0.144, so 0.14. Change the two columns together. Within
    // a scheme, increased contrast has the stronger tint.
    for (const Case& c :
         {Case{TavloAppearance::light, 0.16, 0.1}, Case{TavloAppearance::dark, 0.28, 0.17},
          Case{TavloAppearance::increasedContrastLight, 0.24, 0.14}, Case{TavloAppearance::increasedContrastDark, 0.32, 0.19}}) {
        SCOPED_TRACE(static_cast<int>(c.appearance));
        const TavloTheme theme(c.appearance);
        EXPECT_DOUBLE_EQ(theme.selectionTintOpacity(), c.selection);
        EXPECT_DOUBLE_EQ(theme.multiSelectionTintOpacity(), c.multi);
    }
}

TEST(TavloTheme, AccentIsBrandWhenItMatchesAnyAppearancesBrand)
{
    for (TavloAppearance appearance : allAppearances) {
        // The theme stays light while the brand color comes from each appearance in turn, so a
        // dark brand color counts in a light theme too. The alpha of 0.3 shows that opacity is
        // left out of the match, unlike in theme equality.
        const TavloRGBA brand = TavloColor::brand().reference(appearance).withAlpha(0.3);
        EXPECT_TRUE(TavloTheme(TavloAppearance::light, false, brand).isAccentBrand());
    }
    // The default accent is not the brand color, so a theme without a chosen accent must answer
    // no.
    EXPECT_FALSE(TavloTheme(TavloAppearance::light).isAccentBrand());
}

} // namespace
} // namespace tavlo
