// The banner from its layout, what it draws and how it reads.
#include "DesignTesting.h"

#include "TavloDesign/TavloBanner.h"
#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloEnvironment.h"
#include "TavloDesign/TavloTheme.h"

#include "Platform/UI/Accessibility/AccessibilityElement.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Input/EventRouter.h"
#include "Platform/UI/Layout/LayoutDump.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

using BannerKind = TavloBanner::Kind;
using testing::textFrames;

class BannerTree {
public:
    explicit BannerTree(ui::View banner, ui::EnvironmentValues environment = {})
        : tree_(banner.testTag("banner"), executor_, measurer_, environment.with(ui::env::locale, Locale("en")))
    {
        tree_.layout({400, 100});
    }

    ui::LayoutDump dump() const { return tree_.dump(); }
    std::optional<std::string> helpAt(ui::Point point)
    {
        ui::EventRouter router(tree_);
        const auto help = router.helpAt(point);
        return help ? std::optional<std::string>(help->text) : std::nullopt;
    }
    ui::DisplayList list() const { return tree_.displayList(); }
    // What the banner element holds, as assistive technologies read it.
    std::vector<std::string> spoken() const
    {
        const ui::AccessibilityElement root = tree_.accessibility();
        std::vector<std::string> labels;
        if (root.children.size() != 1)
            return {"not one element: " + root.text()};
        for (const ui::AccessibilityElement& child : root.children.front().children)
            labels.push_back(child.label);
        return labels;
    }

private:
    inline static const ui::FixedAdvanceMeasurer measurer_;
    ManualExecutor executor_;
    ui::ViewTree tree_;
};

TEST(TavloBanner, FixButtonNeedsTitleAndActionAndTheChildrenAreRead)
{
    const ui::Errand fix = std::string("fix");
    EXPECT_EQ(BannerTree(ui::View(TavloBanner{BannerKind::problem(), "Paste failed", "Retry", fix, fix})).spoken(),
              (std::vector<std::string>{"Paste failed", "Retry", "Close"}));
    EXPECT_EQ(BannerTree(ui::View(TavloBanner{BannerKind::problem(), "Paste failed", "Retry", {}, fix})).spoken(),
              (std::vector<std::string>{"Paste failed", "Close"}));
    EXPECT_EQ(BannerTree(ui::View(TavloBanner{BannerKind::problem(), "Paste failed", std::nullopt, fix})).spoken(),
              (std::vector<std::string>{"Paste failed"}));
    EXPECT_EQ(BannerTree(ui::View(TavloBanner{BannerKind::paused("4 min"), "Paused"})).spoken(),
              (std::vector<std::string>{"4 min", "Paused"}));
    EXPECT_EQ(
        BannerTree(ui::View(TavloBanner{BannerKind::info(), "Note", std::nullopt, {}, fix}).environment(ui::env::locale, Locale("tr")))
            .spoken(),
        (std::vector<std::string>{"Note", "Kapat"}));
}

TEST(TavloBanner, LayoutOfItsParts)
{
    const BannerTree paused(ui::View(TavloBanner{BannerKind::paused("4 min"), "Capture paused"}));
    const ui::LayoutDump dump = paused.dump();
    const ui::Rect banner = dump.find("banner").frame;
    EXPECT_EQ(banner.height(), 32);
    const std::vector<ui::Rect> texts = textFrames(dump.root());
    ASSERT_EQ(texts.size(), 2u);
    const ui::DisplayList list = paused.list();
    const ui::Rect glyph = list.all<ui::SymbolItem>().front()->frame;
    EXPECT_NEAR(texts[0].minX() - glyph.maxX(), 8, 1e-9) << "remaining 8 points from the glyph";
    EXPECT_NEAR(texts[1].minX() - texts[0].maxX(), 8, 1e-9) << "and from the message";
    EXPECT_EQ(banner.width(), 400) << "the message takes all remaining width";

    // The height stays at every text scale, and a long message keeps to one line.
    BannerTree large(ui::View(TavloBanner{BannerKind::info(), std::string(200, 'm')}).modifier(tavloTextScale(TavloTextScale::largest)));
    const ui::LayoutDump largeDump = large.dump();
    EXPECT_EQ(largeDump.find("banner").frame.height(), 32);
    const std::string text = largeDump.text();
    EXPECT_NE(text.find("truncated"), std::string::npos) << text;
    EXPECT_EQ(large.helpAt({200, 16}), std::string(200, 'm')) << "the whole message as the tooltip";

    // Right to left: the glyph on the right, the close button on the left.
    const BannerTree mirrored(ui::View(TavloBanner{BannerKind::info(), "Note", std::nullopt, {}, ui::Errand(std::string("close"))}),
                              ui::EnvironmentValues().with(ui::env::layoutDirection, ui::LayoutDirection::rightToLeft));
    const ui::DisplayList mirroredList = mirrored.list();
    const auto symbols = mirroredList.all<ui::SymbolItem>();
    ASSERT_EQ(symbols.size(), 2u);
    EXPECT_GT(symbols[0]->frame.minX(), symbols[1]->frame.maxX());
    const ui::Rect close = symbols[1]->frame;
    EXPECT_NEAR(close.minX() + close.width() / 2, 10 + 12, 1e-9) << "the close button's square at the leading padding";
}

TEST(TavloBanner, FillsByKindAppearanceAndContrast)
{
    struct Case {
        BannerKind kind;
        TavloAppearance appearance;
        ui::Color fill;
        std::size_t borders;
    };
    const auto tint = [](const TavloColorToken& token, TavloAppearance appearance, double opacity) {
        return token.reference(appearance).opacity(opacity).color();
    };
    const std::vector<Case> cases{
        {BannerKind::problem(), TavloAppearance::light, tint(TavloColor::statusProblem(), TavloAppearance::light, 0.12), 0},
        {BannerKind::problem(), TavloAppearance::dark, tint(TavloColor::statusProblem(), TavloAppearance::dark, 0.2), 0},
        {BannerKind::paused(std::nullopt), TavloAppearance::increasedContrastLight,
         tint(TavloColor::statusPaused(), TavloAppearance::increasedContrastLight, 0.12), 1},
        {BannerKind::info(), TavloAppearance::increasedContrastDark,
         TavloColor::surfaceWellStrong().reference(TavloAppearance::increasedContrastDark).color(), 1},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(static_cast<int>(test.appearance));
        const ui::DisplayList list = BannerTree(ui::View(TavloBanner{test.kind, "Note"}).modifier(tavloAppearance(test.appearance))).list();
        const ui::Color fill = std::get<ui::Color>(list.all<ui::FillItem>().front()->paint);
        EXPECT_NEAR(fill.alpha, test.fill.alpha, 1e-9);
        EXPECT_NEAR(fill.red, test.fill.red, 1e-9);
        EXPECT_EQ(list.all<ui::StrokeItem>().size(), test.borders);
    }
}

TEST(TavloBannerKind, PausedKindsCompareTheirRemainingText)
{
    EXPECT_EQ(BannerKind::paused(std::nullopt), BannerKind::paused(std::nullopt));
    EXPECT_EQ(BannerKind::paused("4 min"), BannerKind::paused("4 min"));
    EXPECT_NE(BannerKind::paused("4 min"), BannerKind::paused(std::nullopt));
    EXPECT_NE(BannerKind::problem(), BannerKind::info());
}

} // namespace
} // namespace tavlo
