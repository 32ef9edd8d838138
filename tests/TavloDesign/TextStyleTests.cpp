// The text scale and the text styles it scales.
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloTextScale.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace tavlo {
namespace {

// Metric and type are each rounded from the unrounded scaled length. At small, 34 gives a metric
// of 31 but type of 31.5; type rounded from the finished metric would have stayed at 31.
TEST(TavloTextScale, ScalesMetricsToWholePointsAndTypeToHalfPoints)
{
    struct Case {
        TavloTextScale scale;
        double length;
        double metric;
        double type;
    };
    // The medium row pins the tie rule: 13.5 goes up to 14 as a metric, while type keeps it
    // because it already lies on a half point.
    for (const Case& c : {Case{TavloTextScale::large, 20, 23, 23}, Case{TavloTextScale::large, 24, 28, 27.5},
                          Case{TavloTextScale::large, 11, 13, 12.5}, Case{TavloTextScale::extraLarge, 12, 16, 15.5},
                          Case{TavloTextScale::small, 34, 31, 31.5}, Case{TavloTextScale::medium, 13.5, 14, 13.5}}) {
        SCOPED_TRACE(std::string(rawValue(c.scale)) + " " + std::to_string(c.length));
        EXPECT_EQ(scaledMetric(c.scale, c.length), c.metric);
        EXPECT_EQ(scaledType(c.scale, c.length), c.type);
    }
}

TEST(TavloTextScale, OnlyTheFiveRawValuesMakeAScale)
{
    for (TavloTextScale scale : allCases<TavloTextScale>())
        EXPECT_EQ(fromRawValue<TavloTextScale>(rawValue(scale)), scale);
    // Parsing takes the text exactly as written: a capital letter, a trailing space or an empty
    // string is refused, not trimmed or replaced by a default scale.
    for (const char* text : {"Large", "huge", "", "medium "})
        EXPECT_FALSE(fromRawValue<TavloTextScale>(text)) << text;
}

// Line height is not a fixed multiple of the rounded size: body at large is 15 with 19.5, a ratio
// of 1.3, while at largest it is 19 with 25, about 1.32.
TEST(TavloTextStyle, SizeAndLineHeightFollowTheScale)
{
    struct Case {
        TavloTextStyle style;
        TavloTextScale scale;
        double size;
        double lineHeight;
    };
    for (const Case& c :
         {Case{TavloFont::body, TavloTextScale::small, 12, 15.5}, Case{TavloFont::body, TavloTextScale::large, 15, 19.5},
          Case{TavloFont::body, TavloTextScale::extraLarge, 17, 22.5}, Case{TavloFont::body, TavloTextScale::largest, 19, 25},
          Case{TavloFont::meta, TavloTextScale::large, 12.5, 16}, Case{TavloFont::meta, TavloTextScale::largest, 16, 20.5}}) {
        SCOPED_TRACE(std::string(c.style.name) + " at " + std::string(rawValue(c.scale)));
        EXPECT_EQ(c.style.sizeAt(c.scale), c.size);
        EXPECT_EQ(c.style.lineHeightAt(c.scale), c.lineHeight);
        EXPECT_EQ(c.style.font(c.scale).size, c.size);
    }
}

TEST(TavloFont, EveryStyleKeepsItsMetricsAtMediumAndItsName)
{
    // Adding or removing a style means changing this count.
    ASSERT_EQ(TavloFont::all.size(), 27U);
    std::set<std::string_view> names;
    for (const TavloTextStyle& style : TavloFont::all) {
        SCOPED_TRACE(std::string(style.name));
        // insert().second is false for a duplicate, so no two styles may share a description. The
        // set holds views, not copies, so the text behind description() must outlive the loop.
        EXPECT_TRUE(names.insert(style.description()).second);
        // Medium must give back the stored numbers, so a style's size and line height have to be
        // values that rounding leaves alone.
        EXPECT_EQ(style.sizeAt(TavloTextScale::medium), style.size);
        EXPECT_EQ(style.lineHeightAt(TavloTextScale::medium), style.lineHeight);
        // Tabular styles ask for monospaced digits; monospaced faces are so by their design.
        const ui::Font font = style.font(TavloTextScale::medium);
        EXPECT_EQ(font.monospacedDigits, style.isTabular);
        EXPECT_EQ(font.design == ui::Font::Design::monospaced, style.face == TavloTextStyle::Face::sfMono);
        EXPECT_EQ(font.weight, style.weight);
    }
    // The ends of the list are fixed, so a new style belongs between them.
    EXPECT_EQ(TavloFont::all.front(), TavloFont::query);
    EXPECT_EQ(TavloFont::all.back(), TavloFont::swatchValue);
    EXPECT_EQ(TavloFont::onboardingTitle.font(TavloTextScale::medium).design, ui::Font::Design::serif);
    EXPECT_EQ(TavloFont::counter.font(TavloTextScale::medium).design, ui::Font::Design::rounded);
}

TEST(TavloTextStyle, EqualityTakesEveryProperty)
{
    // The copy differs from meta in this one flag, which works because meta is tabular to begin
    // with.
    TavloTextStyle proportional = TavloFont::meta;
    proportional.isTabular = false;
    EXPECT_NE(proportional, TavloFont::meta);
}

} // namespace
} // namespace tavlo
