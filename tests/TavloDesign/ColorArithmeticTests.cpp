// Appearances, adaptive values, colour arithmetic and the contrast checks built on the colour table.
#include "DesignTesting.h"

#include "TavloDesign/TavloAdaptive.h"
#include "TavloDesign/TavloAppearance.h"
#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloContrast.h"
#include "TavloDesign/TavloPinboardColor.h"
#include "TavloDesign/TavloRGBA.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace tavlo {
namespace {

constexpr TavloRGBA white{1, 1, 1, 1};
constexpr TavloRGBA black{0, 0, 0, 1};

TEST(TavloAppearance, IndexCarriesDarkAndIncreasedContrastFlags)
{
    struct Case {
        bool dark;
        bool increased;
        TavloAppearance expected;
    };
    for (const Case& c :
         {Case{false, false, TavloAppearance::light}, Case{true, false, TavloAppearance::dark},
          Case{false, true, TavloAppearance::increasedContrastLight}, Case{true, true, TavloAppearance::increasedContrastDark}}) {
        SCOPED_TRACE(static_cast<int>(c.expected));
        EXPECT_EQ(appearance(c.dark, c.increased), c.expected);
        EXPECT_EQ(isDark(c.expected), c.dark);
        EXPECT_EQ(isIncreasedContrast(c.expected), c.increased);
        const ui::ColorScheme scheme = c.dark ? ui::ColorScheme::dark : ui::ColorScheme::light;
        EXPECT_EQ(colorScheme(c.expected), scheme);
        EXPECT_EQ(appearance(scheme, c.increased ? ui::ColorSchemeContrast::increased : ui::ColorSchemeContrast::standard), c.expected);
    }
}

TEST(TavloAdaptive, ShortFormsRepeatTheirValuesAndMapVisitsInAppearanceOrder)
{
    EXPECT_EQ(TavloAdaptive<int>(1, 2), TavloAdaptive<int>(1, 2, 1, 2));
    EXPECT_EQ(TavloAdaptive<int>(7), TavloAdaptive<int>(7, 7, 7, 7));
    EXPECT_NE(TavloAdaptive<int>(1, 2, 3, 4), TavloAdaptive<int>(1, 2, 3, 5));

    std::vector<int> visited;
    const TavloAdaptive<std::string> mapped = TavloAdaptive<int>(1, 2, 3, 4).map([&](int value) {
        visited.push_back(value);
        return std::to_string(value * 10);
    });
    EXPECT_EQ(visited, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(mapped[TavloAppearance::increasedContrastLight], "30");
}

TEST(TavloRGBA, LuminanceAndContrastOfTheExtremes)
{
    EXPECT_DOUBLE_EQ(white.relativeLuminance(), 1);
    EXPECT_DOUBLE_EQ(black.relativeLuminance(), 0);
    EXPECT_DOUBLE_EQ(white.contrastRatio(black), 21);
    EXPECT_DOUBLE_EQ(black.contrastRatio(white), 21);
    EXPECT_DOUBLE_EQ(TavloRGBA::hex(0x777777).contrastRatio(TavloRGBA::hex(0x777777)), 1);
    // Alpha plays no part.
    EXPECT_DOUBLE_EQ(white.withAlpha(0).contrastRatio(black), 21);
}

TEST(TavloRGBA, CompositesSourceOver)
{
    EXPECT_EQ(TavloRGBA::hex(0xFF0000, 0).composited(white), white);
    EXPECT_EQ(TavloRGBA::hex(0xFF0000, 0).composited(TavloRGBA::hex(0x00FF00, 0)), TavloRGBA::clear);
    EXPECT_EQ(TavloRGBA::hex(0xFF0000).composited(white), TavloRGBA::hex(0xFF0000));
    EXPECT_EQ(TavloRGBA::hex(0xFF0000, 0.5).composited(TavloRGBA::hex(0x0000FF)), (TavloRGBA{0.5, 0, 0.5, 1}));
    // Over a half-covered backdrop the result is not premultiplied.
    const TavloRGBA result = TavloRGBA::hex(0xFF0000, 0.5).composited(TavloRGBA::hex(0x0000FF, 0.5));
    EXPECT_DOUBLE_EQ(result.alpha, 0.75);
    EXPECT_DOUBLE_EQ(result.red, 2.0 / 3);
    EXPECT_DOUBLE_EQ(result.blue, 1.0 / 3);
}

TEST(TavloRGBA, PrintsBytesAndTheAlphaBelowOne)
{
    EXPECT_EQ((TavloRGBA{1, 0.5, 0, 1}).description(), "#FF8000");
    EXPECT_EQ((TavloRGBA{0, 0, 0, 0.5}).description(), "#000000 @ 0.5");
    EXPECT_EQ((TavloRGBA{1.2, -0.1, 1, 1}).description(), "#FF00FF");
    EXPECT_EQ(TavloRGBA::hex(0x2C2C2E, 0.94).description(), "#2C2C2E @ 0.94");
    EXPECT_EQ(TavloRGBA::clear.description(), "#000000 @ 0.0");
    EXPECT_EQ((TavloRGBA{0.5, 0.2, 1, 0.3}).quantized(), (TavloRGBA{128 / 255.0, 51 / 255.0, 1, 0.3}));
}

TEST(TavloContrast, BackdropsOfEachSurface)
{
    EXPECT_EQ(TavloContrast::backgrounds(TavloContrast::Surface::solid, TavloAppearance::increasedContrastDark),
              (std::vector<TavloRGBA>{black}));
    EXPECT_EQ(TavloContrast::backgrounds(TavloContrast::Surface::card, TavloAppearance::increasedContrastLight),
              (std::vector<TavloRGBA>{white, white}));
    // The light legibility layer (#F6F6F8 at 0.8) over white and over black.
    const std::vector<TavloRGBA> layer = TavloContrast::backgrounds(TavloContrast::Surface::legibilityLayer, TavloAppearance::light);
    ASSERT_EQ(layer.size(), 2U);
    EXPECT_DOUBLE_EQ(layer[0].blue, (0.8 * 248 + 0.2 * 255) / 255);
    EXPECT_DOUBLE_EQ(layer[1].blue, 0.8 * 248 / 255);
}

TEST(TavloContrast, WorstRatioOfNoBackdropsIsOne)
{
    EXPECT_EQ(TavloContrast::worstRatio(black, std::vector<TavloRGBA>{}), 1);
    EXPECT_DOUBLE_EQ(TavloContrast::worstRatio(black, std::vector<TavloRGBA>{white, TavloRGBA::hex(0x777777)}),
                     black.contrastRatio(TavloRGBA::hex(0x777777)));
}

TEST(TavloContrast, DarkLabelWhereItReadsAtLeastAsWell)
{
    EXPECT_TRUE(TavloContrast::prefersDarkLabel(white));
    EXPECT_FALSE(TavloContrast::prefersDarkLabel(black));
    // #777777 is close: about 4.69 for the dark label against 4.48 for the light one.
    const TavloRGBA grey = TavloRGBA::hex(0x777777);
    EXPECT_NEAR(black.contrastRatio(grey), 4.69, 0.005);
    EXPECT_NEAR(white.contrastRatio(grey), 4.48, 0.005);
    EXPECT_TRUE(TavloContrast::prefersDarkLabel(grey));
    EXPECT_FALSE(TavloContrast::prefersDarkLabel(TavloRGBA{std::nan(""), 0, 0, 1}));

    for (TavloPinboardColor color : allCases<TavloPinboardColor>()) {
        for (TavloAppearance appearance : {TavloAppearance::light, TavloAppearance::dark}) {
            SCOPED_TRACE(std::string(rawValue(color)) + (isDark(appearance) ? " dark" : " light"));
            EXPECT_TRUE(TavloContrast::prefersDarkLabel(token(color).reference(appearance)));
        }
    }
}

TEST(TavloContrast, AccentTintOpacityKeepsSecondaryTextLegible)
{
    struct Case {
        TavloAppearance appearance;
        double defaultAccent;
        double brandAccent;
    };
    for (const Case& c :
         {Case{TavloAppearance::light, 0.16, 0.16}, Case{TavloAppearance::dark, 0.28, 0.12},
          Case{TavloAppearance::increasedContrastLight, 0.24, 0.24}, Case{TavloAppearance::increasedContrastDark, 0.32, 0.14}}) {
        SCOPED_TRACE(static_cast<int>(c.appearance));
        const double start = TavloColor::accentTintSelectionOpacity[c.appearance];
        EXPECT_DOUBLE_EQ(TavloContrast::cappedTintOpacity(TavloColor::referenceAccent[c.appearance], c.appearance, start), c.defaultAccent);
        EXPECT_DOUBLE_EQ(TavloContrast::cappedTintOpacity(TavloColor::brand().reference(c.appearance), c.appearance, start), c.brandAccent);
    }
    // The start is rounded to the step, halves away from zero: 0.01 tries 0.02; 0 tries nothing.
    EXPECT_DOUBLE_EQ(TavloContrast::cappedTintOpacity(TavloColor::referenceAccent.light, TavloAppearance::light, 0.01), 0.02);
    EXPECT_EQ(TavloContrast::cappedTintOpacity(TavloColor::referenceAccent.light, TavloAppearance::light, 0), 0);
}

} // namespace
} // namespace tavlo
