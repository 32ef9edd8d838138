// The colour card: contrast levels and ratios in English and German, the labels' ink chosen over
// the light checker square in every appearance, the compact card's single label, the plates under
// increased contrast, the row left to right on one baseline in right-to-left locales, and the
// fallback.
#include "PreviewTree.h"

#include "TavloDesign/TavloColor.h"
#include "TavloPreviews/ColorCard.h"

#include "Platform/Text/Locale.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

using testing::sampleSummary;

ClipDescriptor colourClip(const std::string& text)
{
    return testing::plainDescriptor(sampleSummary(ContentKind::color, text));
}

TEST(ColorCard, ContrastLevelsAndRatios)
{
    const struct {
        std::string colour;
        std::string locale;
        std::string text;
        bool darkInk;
    } cases[] = {
        {"#000000", "en", "AAA 21.0:1", false},         {"#FFFFFF", "en", "AAA 21.0:1", true}, {"#0000FF", "en", "AAA 8.6:1", false},
        {"#0000FF", "de", "AAA 8,6:1", false},          {"#FF0000", "en", "AA 5.3:1", true},   {"#777777", "en", "AA 4.7:1", true},
        {"rgba(0, 0, 0, 0.5)", "en", "AA 5.3:1", true},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.colour);
        const TavloRGBA colour = colourClip(test.colour).parsedColor()->rgba;
        EXPECT_EQ(ColorCard::contrastText(colour, Locale(test.locale)), test.text);
        EXPECT_EQ(&ColorCard::labelInk(colour) == &TavloColor::contentLabelDark(), test.darkInk);
    }
}

TEST(ColorCard, LabelsSitLeftToRightOnTheSwatch)
{
    const auto drawn = [](const std::string& text, const CardMetrics& metrics, ui::EnvironmentValues environment = {}) {
        return testing::PreviewTree(ColorCard{colourClip(text), metrics}, {1000, 1000}, environment.with(ui::env::locale, Locale("en")))
            .displayList();
    };
    const ui::DisplayList rightToLeft =
        drawn("#0000FF", testing::regularCard, ui::EnvironmentValues().with(ui::env::layoutDirection, ui::LayoutDirection::rightToLeft));
    const std::vector<const ui::TextItem*> labels = rightToLeft.all<ui::TextItem>();
    ASSERT_EQ(labels.size(), 2U);
    EXPECT_EQ(labels[0]->text, "#0000FF");
    EXPECT_EQ(labels[1]->text, "AAA 8.6:1");
    EXPECT_LT(labels[0]->origin.x, labels[1]->origin.x);
    EXPECT_NEAR(labels[0]->origin.y, labels[1]->origin.y, 1e-9) << "the value and the smaller contrast text share their baseline";
    EXPECT_EQ(rightToLeft.all<ui::FillItem>().size(), 1U) << "opaque: no checkerboard";

    EXPECT_EQ(testing::textsOf(drawn("#0000FF", testing::compactCard)), (std::vector<std::string>{"#0000FF"}));
    EXPECT_EQ(drawn("rgba(0, 0, 255, 0.99)", testing::regularCard).all<ui::FillItem>().size(), 3U) << "checkerboard under any translucency";

    const ui::DisplayList plated = drawn("#0000FF", testing::regularCard,
                                         ui::EnvironmentValues().with(ui::env::colorSchemeContrast, ui::ColorSchemeContrast::increased));
    EXPECT_EQ(plated.all<ui::FillItem>().size(), 3U) << "the swatch and two plates";
    const std::vector<const ui::TextItem*> platedLabels = plated.all<ui::TextItem>();
    ASSERT_EQ(platedLabels.size(), 2U);
    EXPECT_NEAR(platedLabels[0]->origin.y, platedLabels[1]->origin.y, 1e-9) << "the plates pass their texts' baselines up";

    EXPECT_EQ(testing::textsOf(drawn("not a colour", testing::regularCard)), (std::vector<std::string>{"not a colour"})) << "the text card";
}

} // namespace
} // namespace tavlo
