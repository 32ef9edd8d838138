// Radii, strokes, hairlines and card metrics.
#include "TavloDesign/TavloLayout.h"
#include "TavloDesign/TavloRadius.h"
#include "TavloDesign/TavloStroke.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

// Pins the radius, stroke and card tokens to literal numbers, then checks that strokes and cards
// compare and hash by value. Geometry is derived from a token's fields through calls such as
// pathOutset(), while the hairline width is computed from the display scale and the contrast
// setting. The tests share no state, so their order does not matter.
TEST(TavloRadius, ConcentricRadiusNeverDropsBelowFour)
{
    // 6 - 4 leaves 2, which is raised to the floor of 4; 16 - 6 = 10 is above the floor and stays.
    EXPECT_EQ(TavloRadius::concentric(6, 4), 4);
    EXPECT_EQ(TavloRadius::concentric(16, 6), 10);
    EXPECT_EQ(TavloRadius::capsule(TavloLayout::Component::chipHeight), 12);
}

TEST(TavloStroke, RingsSitOutsideTheirGap)
{
    EXPECT_EQ(TavloStroke::selectionRing().pathOutset(), 3.25);
    // The path radius is the shape's radius plus the outset, 12 + 3.25 = 15.25, so ring and shape
    // share their corner centres.
    EXPECT_EQ(TavloStroke::selectionRing().pathRadius(12), 15.25);
    EXPECT_EQ(TavloStroke::dashed().pathOutset(), 0.5);
    EXPECT_EQ(TavloStroke::dashed().dash, (std::vector<double>{4, 3}));
}

TEST(TavloStroke, HairlineIsOneDevicePixelOrOnePointUnderIncreasedContrast)
{
    struct Case {
        double scale;
        bool increased;
        double width;
    };
    // The width is 1 / scale capped at 1: scale 3 gives a third, while scale 0.5 would give 2 and
    // is held at 1.
    for (const Case& c :
         {Case{2, false, 0.5}, Case{1, false, 1}, Case{0.5, false, 1}, Case{3, false, 1.0 / 3}, Case{2, true, 1}, Case{0.5, true, 1}}) {
        SCOPED_TRACE(std::to_string(c.scale) + (c.increased ? " increased" : ""));
        EXPECT_DOUBLE_EQ(TavloStroke::hairlineWidth(c.scale, c.increased), c.width);
    }
}

TEST(TavloStroke, TokensCompareAsValues)
{
    EXPECT_EQ(TavloStroke::selectionRing(), TavloStroke::multiRing());
    EXPECT_EQ(TavloStroke::selectionRing(), TavloStroke::inactiveRing());
    // The addresses differ, so the equality above compares fields and not identity.
    EXPECT_NE(&TavloStroke::selectionRing(), &TavloStroke::multiRing());
    const TavloStroke::Token solid{1, 0, {}};
    EXPECT_NE(solid, TavloStroke::dashed());
    const std::hash<TavloStroke::Token> hash;
    // -0.0 == 0.0 although their bits differ, so a hash over the raw bits would give equal tokens
    // different hashes.
    EXPECT_EQ(hash(TavloStroke::Token{-0.0, -0.0, {}}), hash(TavloStroke::Token{0, 0, {}}));
}

TEST(TavloLayout, GalleryCardsMeasureLikeComfortableOnes)
{
    EXPECT_EQ(TavloLayout::Card::gallery, TavloLayout::Card::comfortable);
    EXPECT_NE(TavloLayout::Card::compact, TavloLayout::Card::comfortable);
    EXPECT_EQ(std::hash<TavloLayout::Card>{}(TavloLayout::Card::gallery), std::hash<TavloLayout::Card>{}(TavloLayout::Card::comfortable));
}

} // namespace
} // namespace tavlo
