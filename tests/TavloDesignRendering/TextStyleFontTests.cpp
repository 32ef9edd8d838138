// Text styles on the faces the renderer draws with: natural line heights, line spacing, hosted
// editors' attributes and digits of equal width.
#include "UITestSupport/Rendering.h"

#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloFontModifier.h"
#include "TavloDesign/TavloEnvironment.h"

#include "Platform/Concurrency/ManualExecutor.h"
#include "Platform/UI/Layout/LayoutDump.h"
#include "Platform/UI/Text/Text.h"
#include "Platform/UI/ViewTree.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

constexpr std::array<TavloTextScale, 5> scales{TavloTextScale::small, TavloTextScale::medium, TavloTextScale::large,
                                               TavloTextScale::extraLarge, TavloTextScale::largest};

TEST(TavloTextStyle, AttributesForHostedEditors)
{
    const TavloTextAttributes attributes = TavloFont::meta.attributes(TavloTextScale::largest);
    EXPECT_EQ(attributes.font.size, 16);
    EXPECT_TRUE(attributes.font.monospacedDigits);
    EXPECT_EQ(attributes.paragraphStyle, (TavloTextAttributes::ParagraphStyle{20.5, 20.5}));
    EXPECT_EQ(attributes.kern, 0.06) << "tracking is not scaled";
}

TEST(TavloTextStyle, LineSpacingFillsUpToTheLineHeightAndIsNeverNegative)
{
    const ui::TextMeasurer& measurer = testing::testMeasurer();
    int tallerThanTheStyle = 0;
    for (const TavloTextStyle& style : TavloFont::all) {
        for (TavloTextScale scale : scales) {
            SCOPED_TRACE(std::string(style.name) + " at " + std::string(rawValue(scale)));
            const double natural = style.naturalLineHeight(scale, measurer);
            EXPECT_GT(natural, style.sizeAt(scale));
            EXPECT_GE(style.lineSpacing(scale, measurer), 0);
            if (natural > style.lineHeightAt(scale)) {
                ++tallerThanTheStyle;
                EXPECT_EQ(style.lineSpacing(scale, measurer), 0);
            } else {
                EXPECT_DOUBLE_EQ(natural + style.lineSpacing(scale, measurer), style.lineHeightAt(scale));
            }
        }
    }
    EXPECT_GT(tallerThanTheStyle, 0) << "some face is taller than its style's line height, so the floor at 0 matters";
}

TEST(TavloTextStyle, TabularStylesGiveDigitsOfEqualWidthMonoStylesByFace)
{
    const ui::TextMeasurer& measurer = testing::testMeasurer();
    const auto digitsEqual = [&](const TavloTextStyle& style) {
        const ui::Font font = style.font(TavloTextScale::medium);
        return measurer.advance("1111", font, 0) == measurer.advance("8888", font, 0);
    };
    for (const TavloTextStyle& style : TavloFont::all) {
        SCOPED_TRACE(style.name);
        const bool mono = style.face == TavloTextStyle::Face::sfMono;
        EXPECT_EQ(style.font(TavloTextScale::medium).monospacedDigits, style.isTabular);
        if (style.isTabular || mono) {
            EXPECT_TRUE(digitsEqual(style));
        }
    }
    // The interface face's own digits differ, so the tabular flag is what evens them.
    EXPECT_FALSE(digitsEqual(TavloFont::body));
}

TEST(TavloFontModifier, SetsLinesTheStylesLineHeightApartAtTheEnvironmentsScale)
{
    ManualExecutor executor;
    const ui::View text =
        ui::Text("One\nTwo").testTag("text").modifier(tavloFont(TavloFont::bodyReading)).modifier(tavloTextScale(TavloTextScale::large));
    ui::ViewTree tree(text, executor, testing::testMeasurer());
    tree.layout({400, 400});
    const ui::LayoutDump dump = tree.dump();
    const auto& lines = dump.find("text").text->lines;
    ASSERT_EQ(lines.size(), 2u);
    ASSERT_LT(TavloFont::bodyReading.naturalLineHeight(TavloTextScale::large, testing::testMeasurer()), 22);
    EXPECT_DOUBLE_EQ(lines[1].minY() - lines[0].minY(), 22) << "19 at large is 22 (21.85 on half points)";

    const ui::DisplayList list = tree.displayList();
    EXPECT_EQ(list.all<ui::TextItem>().front()->font, TavloFont::bodyReading.font(TavloTextScale::large));
}

} // namespace
} // namespace tavlo
