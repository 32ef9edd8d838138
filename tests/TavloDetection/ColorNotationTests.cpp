// Colour notations read by the detector: hexadecimal digits under the hex rule, names, rgb(),
// hsl(), oklch() and source-code constructors, with the values that give no colour.
#include "TavloDetection/ColorNotation.h"

#include <gtest/gtest.h>

namespace tavlo::detection::ColorNotation {
namespace {

// One text with the two results it must give, the first with the hex rule on and the second with
// it off. An empty optional means that the text names no colour.
struct Case {
    std::string text;
    std::optional<std::string> withHexRule;
    std::optional<std::string> withoutHexRule;
};

// The canonical form is upper-case, and alpha is written only when the colour is not opaque.
// "#abcf" doubles to AABBCCFF and loses its FF, while "#ABCD" keeps its DD. An alpha of 0.5 is
// 127.5 of 255 and rounds to 128, hence 80; 0.25 is 63.75 and gives 40. A hue of -60 wraps to 300,
// which is magenta.
TEST(ColorNotation, ReadsEachNotationToItsCanonicalForm)
{
    const std::optional<std::string> none;
    const Case cases[] = {
        {"#abc", "#AABBCC", none},
        {"#abcf", "#AABBCC", none},
        {"#ABCD", "#AABBCCDD", none},
        {"#ffffffff", "#FFFFFF", none},
        {"#ff000080", "#FF000080", none},
        {"#12345", none, none},
        {"#abcg", none, none},
        {"ff8800", "#FF8800", none},
        {"a1b2c3", "#A1B2C3", none},
        {"123456", none, none}, // no letter
        {"facade", none, none}, // no digit
        {"Red", "#FF0000", "#FF0000"},
        {"RebeccaPurple", "#663399", "#663399"},
        {"transparent", none, none},
        {"rgb(255, 0, 0)", "#FF0000", "#FF0000"},
        {"RGB(255,0,0)", "#FF0000", "#FF0000"},
        {"rgb(100%, 50%, 0%)", "#FF8000", "#FF8000"}, // 127.5 rounds up
        {"rgba(255 0 0 / 0.5)", "#FF000080", "#FF000080"},
        {"rgb(256, 0, 0)", none, none},
        {"rgba(255,0,0,1.5)", none, none},
        {"rgb(255,0)", none, none},
        {"rgb(255, 0, 0x)", none, none},
        {"rgb( 255, 0, 0)", "#FF0000", "#FF0000"},
        {"hsl(120, 100%, 50%)", "#00FF00", "#00FF00"},
        {"hsl(120deg 100% 50%)", "#00FF00", "#00FF00"},
        {"hsl(-60, 100%, 50%)", "#FF00FF", "#FF00FF"},
        {"hsl(0, 50, 50)", none, none}, // saturation 50 is no share
        {"hsla(240, 100%, 50%, 0.25)", "#0000FF40", "#0000FF40"},
        {"oklch(0.628 0.2577 29.23)", "#FF0000", "#FF0000"},
        {"oklch(62.8% 0.2577 29.23deg)", "#FF0000", "#FF0000"},
        {"oklch(0.5 0.1 200 / 50%)", "#00747A80", "#00747A80"},
        {"oklch(1.2 0.1 20)", none, none},
        {"UIColor(red: 1, green: 0.5, blue: 0, alpha: 1)", "#FF8000", "#FF8000"},
        {"NSColor(srgbRed: 0.2, green: 0.4, blue: 0.6, alpha: 1.0)", "#336699", "#336699"},
        {"Color(red: 128/255, green: 0, blue: 0)", "#800000", "#800000"},
        {"Color(red: 1/0, green: 0, blue: 0)", none, none},
        {"#colorLiteral(red: 1, green: 0, blue: 0, alpha: 1)", "#FF0000", "#FF0000"},
        {"Color(.sRGB, red: 0.5, green: 0.5, blue: 0.5, opacity: 0.5)", "#80808080", "#80808080"},
        {"UIColor(white: 0.5, alpha: 1)", none, none},
        {"Colour(red: 1, green: 0, blue: 0)", none, none},
        {"Color(sRGB, red: 1, green: 0, blue: 0)", none, none},
        {"ab", none, none},
        {"rgb(" + std::string(160, ' ') + "0,0,0)", none, none},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.text);
        // Both calls run on every text, so a row shows whether its notation depends on the rule.
        // "#abc" and "ff8800" vanish without it, while "Red" and rgb() read the same either way.
        EXPECT_EQ(parse(testCase.text, true), testCase.withHexRule);
        EXPECT_EQ(parse(testCase.text, false), testCase.withoutHexRule);
    }
}

// strtod reads "inf" and "nan", and a chroma may overflow: none of these makes a colour.
TEST(ColorNotation, GivesNoColourForValuesThatAreNotFinite)
{
    // The bad values stand in turn as hue, saturation, channel, alpha, chroma and quotient, since
    // each position may be read by its own step. 1e300 is finite as read, so a check of the parsed
    // number alone would let it through.
    for (const std::string_view text :
         {"hsl(inf, 100%, 50%)", "hsl(nan, 100%, 50%)", "hsl(0, nan, 50%)", "rgb(nan, 0, 0)", "rgba(0,0,0,nan)", "oklch(0.5 nan 20)",
          "oklch(0.5 inf 20)", "oklch(0.5 0.1 -inf)", "oklch(0.5 1e300 20)", "Color(red: nan, green: 0, blue: 0)",
          "Color(red: inf/inf, green: 0, blue: 0)"}) {
        // The text is streamed into the message because all the texts share this one assertion.
        EXPECT_EQ(parse(text, true), std::nullopt) << text;
    }
    // A very large but finite hue still names a colour.
    EXPECT_TRUE(parse("hsl(1e300, 100%, 50%)", true).has_value());
}

TEST(ColorNotation, NamesTheCSSColours)
{
    // The count includes both spellings of the greys, so "gray" and "grey" are separate entries
    // with one value.
    const auto& names = namedColors();
    EXPECT_EQ(names.size(), 148u);
    for (const auto& [name, value] :
         {std::pair("gray", "#808080"), std::pair("grey", "#808080"), std::pair("darkslategrey", "#2F4F4F"),
          std::pair("rebeccapurple", "#663399"), std::pair("aliceblue", "#F0F8FF"), std::pair("yellowgreen", "#9ACD32")}) {
        // This must stop the test when a name is absent, because the next line dereferences the
        // iterator that find returns.
        ASSERT_TRUE(names.contains(name)) << name;
        EXPECT_EQ(names.find(name)->second, value);
    }
    // These two are CSS keywords without a fixed opaque value, so the table must not hold them.
    EXPECT_FALSE(names.contains("transparent"));
    EXPECT_FALSE(names.contains("currentcolor"));
    // Reading each name back ties the table to the parser: its values must already be in the
    // canonical "#RRGGBB" form. The hex rule is off, so the names cannot lean on it.
    for (const auto& [name, value] : names)
        EXPECT_EQ(parse(name, false), value) << name;
}

} // namespace
} // namespace tavlo::detection::ColorNotation
