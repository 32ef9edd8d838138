// Colour values: the notations read, the six written, the decimal rounding, and the spoken names.
#include "TavloPreviews/ColorValue.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tavlo {
namespace {

void expectChannels(const std::optional<ColorValue>& color, double red, double green, double blue, double alpha)
{
    ASSERT_TRUE(color);
    EXPECT_NEAR(color->rgba.red, red, 1e-9);
    EXPECT_NEAR(color->rgba.green, green, 1e-9);
    EXPECT_NEAR(color->rgba.blue, blue, 1e-9);
    EXPECT_NEAR(color->rgba.alpha, alpha, 1e-9);
}

TEST(ColorValueTests, ParsesHexAndFunctionalNotations)
{
    struct Case {
        std::string text;
        double red, green, blue, alpha;
        ColorValue::Notation notation;
    };
    const std::vector<Case> cases{
        {"  #ABC ", 0xAA / 255.0, 0xBB / 255.0, 0xCC / 255.0, 1, ColorValue::Notation::hex},
        {"#abcd", 0xAA / 255.0, 0xBB / 255.0, 0xCC / 255.0, 0xDD / 255.0, ColorValue::Notation::hex},
        {"face", 1, 0xAA / 255.0, 0xCC / 255.0, 0xEE / 255.0, ColorValue::Notation::hex},
        {"123456", 0x12 / 255.0, 0x34 / 255.0, 0x56 / 255.0, 1, ColorValue::Notation::hex},
        {"#1E3A8A80", 0x1E / 255.0, 0x3A / 255.0, 0x8A / 255.0, 0x80 / 255.0, ColorValue::Notation::hex},
        {"RGB(100%, 50%, 0%)", 1, 0.5, 0, 1, ColorValue::Notation::rgb},
        {"rgb(255 0 0 / 50%)", 1, 0, 0, 0.5, ColorValue::Notation::rgb},
        {"rgba(255,0,0,.5)", 1, 0, 0, 0.5, ColorValue::Notation::rgb},
        {"rgba(255,0,0,x)", 1, 0, 0, 0, ColorValue::Notation::rgb},
        {"rgb(300, -5, 0)", 1, 0, 0, 1, ColorValue::Notation::rgb},
        {"rgb(inf, -inf, nan)", 1, 0, 0, 1, ColorValue::Notation::rgb},
        {"rgb(1e999, 0, 0, 2)", 1, 0, 0, 1, ColorValue::Notation::rgb},
        {"hsl(120, 50, 50)", 0.25, 0.75, 0.25, 1, ColorValue::Notation::hsl},
        {"hsl(120deg 50% 50%)", 0.25, 0.75, 0.25, 1, ColorValue::Notation::hsl},
        {"hsl(120, 0.5, 0.5)", 0.004975, 0.005025, 0.004975, 1, ColorValue::Notation::hsl},
        {"hsl(-120 100% 50%)", 0, 0, 1, 1, ColorValue::Notation::hsl},
        {"hsl(480 100% 50%)", 0, 1, 0, 1, ColorValue::Notation::hsl},
        {"hsl(inf 100% 50%)", 1, 0, 0, 1, ColorValue::Notation::hsl},
        {"oklch(100% 0 0)", 1, 1, 1, 1, ColorValue::Notation::oklch},
        {"oklch(0% 1e200 0)", 0, 0, 0, 1, ColorValue::Notation::oklch},
        {"oklch(50% inf 90)", 0.38857, 0.38857, 0.38857, 1, ColorValue::Notation::oklch},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.text);
        const auto color = ColorValue::parse(test.text);
        ASSERT_TRUE(color);
        EXPECT_EQ(color->notation, test.notation);
        EXPECT_NEAR(color->rgba.red, test.red, 1e-4);
        EXPECT_NEAR(color->rgba.green, test.green, 1e-4);
        EXPECT_NEAR(color->rgba.blue, test.blue, 1e-4);
        EXPECT_NEAR(color->rgba.alpha, test.alpha, 1e-9);
    }
}

TEST(ColorValueTests, RejectsTextsOfNoNotation)
{
    for (const std::string text :
         {"", "#12345", "#ggg", "rgb(1, 2)", "color(display-p3 1 0 0)", "red", "rgb 1 2 3", "rgb(1,2,3", "lab(1 2 3)", "()"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(ColorValue::parse(text));
    }
}

TEST(ColorValueTests, OKLCHFarOutsideSRGBClipsEveryChannelToAFiniteValue)
{
    expectChannels(ColorValue::parse("oklch(62.8% 0.258 29.2)"), 1, 0, 0, 1);
    const auto percent = ColorValue::parse("oklch(62.8% 0.258 29.2)");
    const auto fraction = ColorValue::parse("oklch(0.628 0.258 29.2)");
    ASSERT_TRUE(percent && fraction);
    EXPECT_EQ(percent->rgba, fraction->rgba);
    for (const std::string text : {"oklch(50% 1e200 30)", "oklch(50% 1e200 200)", "oklch(50% -1e300 0)", "oklch(1e308 1e308 1e308)"}) {
        SCOPED_TRACE(text);
        const auto color = ColorValue::parse(text);
        ASSERT_TRUE(color);
        for (const double channel : {color->rgba.red, color->rgba.green, color->rgba.blue}) {
            EXPECT_TRUE(std::isfinite(channel));
            EXPECT_GE(channel, 0);
            EXPECT_LE(channel, 1);
        }
        EXPECT_EQ(color->rgbString().find('-'), std::string::npos);
        EXPECT_EQ(color->hexString().size(), 7U);
    }
}

TEST(ColorValueTests, WritesTheSixNotations)
{
    const auto navy = ColorValue::parse("#1E3A8A");
    ASSERT_TRUE(navy);
    EXPECT_EQ(navy->hexString(), "#1E3A8A");
    EXPECT_EQ(navy->rgbString(), "rgb(30 58 138)");
    EXPECT_EQ(navy->hslString(), "hsl(224 64% 33%)");
    EXPECT_EQ(navy->oklchString(), "oklch(37.9% 0.138 265.5)");
    EXPECT_EQ(navy->displayP3String(), "color(display-p3 0.144 0.225 0.522)");
    EXPECT_EQ(navy->viewColorSource(), "Color(red: 0.118, green: 0.227, blue: 0.541)");

    const auto red = ColorValue::parse("#FF0000");
    ASSERT_TRUE(red);
    EXPECT_EQ(red->oklchString(), "oklch(62.8% 0.258 29.2)");
    EXPECT_EQ(red->displayP3String(), "color(display-p3 0.917 0.2 0.139)");
    EXPECT_EQ(ColorValue::parse("#FFA500")->viewColorSource(), "Color(red: 1, green: 0.647, blue: 0)");

    const auto translucent = ColorValue::parse("rgb(30 58 138 / 0.5)");
    ASSERT_TRUE(translucent);
    EXPECT_EQ(translucent->hexString(), "#1E3A8A80");
    EXPECT_EQ(translucent->rgbString(), "rgb(30 58 138 / 0.5)");
    EXPECT_EQ(translucent->viewColorSource(), "Color(red: 0.118, green: 0.227, blue: 0.541, opacity: 0.5)");

    const ColorValue grey{TavloRGBA{0.5, 0.5, 0.5, 0.125}, ColorValue::Notation::rgb};
    EXPECT_EQ(grey.rgbString(), "rgb(128 128 128 / 0.12)");
    EXPECT_EQ(grey.hslString(), "hsl(0 0% 50% / 0.12)");
}

TEST(ColorValueTests, FormatsDecimalsHalvesToEven)
{
    EXPECT_EQ(ColorValue::formatNumber(0.5, 3), "0.5");
    EXPECT_EQ(ColorValue::formatNumber(1.0, 3), "1");
    EXPECT_EQ(ColorValue::formatNumber(0.2576, 3), "0.258");
    EXPECT_EQ(ColorValue::formatNumber(0.125, 2), "0.12");
    EXPECT_EQ(ColorValue::formatNumber(0.375, 2), "0.38");
    EXPECT_EQ(ColorValue::formatNumber(0, 1), "0");
}

TEST(ColorValueTests, NamesColoursByFamilyAndModifier)
{
    struct Case {
        std::string text;
        ColorFamily family;
        ColorModifier modifier;
    };
    const std::vector<Case> cases{
        {"#1E3A8A", ColorFamily::blue, ColorModifier::deep},   {"#FF0000", ColorFamily::red, ColorModifier::none},
        {"#FFA500", ColorFamily::orange, ColorModifier::none}, {"#808080", ColorFamily::gray, ColorModifier::none},
        {"#000000", ColorFamily::black, ColorModifier::none},  {"#FFFFFF", ColorFamily::white, ColorModifier::none},
        {"#333333", ColorFamily::gray, ColorModifier::deep},   {"#CCCCCC", ColorFamily::gray, ColorModifier::light},
        {"#8B4513", ColorFamily::brown, ColorModifier::none},  {"#00FF00", ColorFamily::green, ColorModifier::light},
        {"#006400", ColorFamily::green, ColorModifier::deep},  {"#FFC0CB", ColorFamily::pink, ColorModifier::light},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.text);
        EXPECT_EQ(ColorValue::parse(test.text)->colorName(), (ColorName{test.family, test.modifier}));
    }
}

TEST(ColorValueTests, NotationsRoundTripTheirNames)
{
    for (const auto notation :
         {ColorValue::Notation::hex, ColorValue::Notation::rgb, ColorValue::Notation::hsl, ColorValue::Notation::oklch})
        EXPECT_EQ(notationNamed(rawValue(notation)), notation);
    EXPECT_EQ(rawValue(ColorValue::Notation::oklch), "OKLCH");
    EXPECT_FALSE(notationNamed("hex"));
}

} // namespace
} // namespace tavlo
