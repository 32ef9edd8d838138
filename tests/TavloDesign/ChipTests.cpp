// The chip from its layout, what it draws and how it reads.
#include "DesignTesting.h"

#include "TavloDesign/TavloChip.h"
#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloEnvironment.h"
#include "TavloDesign/TavloTheme.h"

#include "Platform/UI/Accessibility/AccessibilityElement.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Errand.h"
#include "Platform/UI/Layout/LayoutDump.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Drawing/Symbol.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

using Variant = TavloChip::Variant;

const Locale english("en");

// A chip laid out in a tree of its own, offered `width` points.
class ChipTree {
public:
    explicit ChipTree(ui::View chip, ui::EnvironmentValues environment = {}, double width = 600)
        : tree_(chip.testTag("chip"), executor_, measurer_, environment.with(ui::env::locale, english)), width_(width)
    {
        tree_.layout({width_, 100});
    }

    ui::Rect frame() const { return tree_.dump().find("chip").frame; }
    ui::DisplayList list() const { return tree_.displayList(); }
    ui::AccessibilityElement accessibility() const { return tree_.accessibility(); }
    std::string dump() const { return tree_.dump().text(); }

private:
    inline static const ui::FixedAdvanceMeasurer measurer_;
    ManualExecutor executor_;
    ui::ViewTree tree_;
    double width_;
};

ui::Color inLight(const TavloColorToken& token)
{
    return token.color(TavloTheme(TavloAppearance::light));
}

std::vector<std::string> symbols(const ui::DisplayList& list)
{
    std::vector<std::string> names;
    for (const ui::SymbolItem* symbol : list.all<ui::SymbolItem>())
        names.push_back(symbol->name);
    return names;
}

TEST(TavloChip, HeightsFollowTheTextScaleOnWholePoints)
{
    struct Case {
        Variant variant;
        std::array<double, 5> heights;
    };
    const std::array<TavloTextScale, 5> scales{TavloTextScale::small, TavloTextScale::medium, TavloTextScale::large,
                                               TavloTextScale::extraLarge, TavloTextScale::largest};
    for (const Case& test : {Case{Variant::query(22), {20, 22, 25, 29, 32}}, Case{Variant::readOnly(), {22, 24, 28, 31, 35}},
                             Case{Variant::filterTray(), {24, 26, 30, 34, 38}}}) {
        for (std::size_t index = 0; index < scales.size(); ++index) {
            SCOPED_TRACE(test.heights[index]);
            EXPECT_EQ(ChipTree(ui::View(TavloChip{"term", {}, test.variant}).modifier(tavloTextScale(scales[index]))).frame().height(),
                      test.heights[index]);
        }
    }
}

TEST(TavloChip, FillByVariantStateAndPress)
{
    struct Case {
        const char* name;
        Variant variant;
        bool selected;
        bool pressed;
        bool hovered;
        bool enabled;
        const TavloColorToken& fill;
    };
    const TavloColorToken clear = TavloColor::surfaceWell().opacity(0);
    const std::vector<Case> cases{
        {"query, hovered or not", Variant::query(24), false, false, true, true, TavloColor::accentTintSelection()},
        {"negated", Variant::negated(24), false, true, false, true, TavloColor::surfaceWellStrong()},
        {"read-only", Variant::readOnly(), true, false, false, true, TavloColor::surfaceWellStrong()},
        {"tray, disabled and selected", Variant::filterTray(), true, false, true, false, clear},
        {"tray, selected and pressed", Variant::filterTray(), true, true, false, true, TavloColor::accentTintSelection()},
        {"tray, hovered", Variant::filterTray(), false, false, true, true, TavloColor::surfaceWellStrong()},
        {"tray, at rest", Variant::filterTray(), false, false, false, true, TavloColor::surfaceWell()},
        {"suggestion, disabled and selected keeps its tint", Variant::suggestion(), true, false, false, false,
         TavloColor::accentTintSelection()},
        {"suggestion, pressed", Variant::suggestion(), false, true, false, true, TavloColor::surfaceWellStrong()},
        {"suggestion, disabled", Variant::suggestion(), false, false, false, false, TavloColor::surfaceWell()},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(TavloChip({"term", {}, test.variant, test.selected}).fill(test.pressed, test.hovered, test.enabled), test.fill);
    }
}

TEST(TavloChip, LabelRunsAndTextsOfQueryAndNegatedChips)
{
    const ChipTree query(ui::View(TavloChip{"L", "K", Variant::query(24)}));
    const ui::DisplayList queryList = query.list();
    const ui::TextItem& queryText = *queryList.all<ui::TextItem>().front();
    EXPECT_EQ(queryText.text, "K L");
    ASSERT_EQ(queryText.ranges.size(), 2u);
    EXPECT_EQ(queryText.ranges[0].end, 2u);
    EXPECT_EQ(queryText.ranges[0].paint, ui::Paint(inLight(TavloColor::textSecondary())));
    EXPECT_EQ(queryText.ranges[1].paint, ui::Paint(inLight(TavloColor::textPrimary())));
    EXPECT_EQ((TavloChip{"L", "K", Variant::query(24)}.helpText(english)), "K L");
    EXPECT_EQ(symbols(queryList), (std::vector<std::string>{"xmark"})) << "the remove button is there without onRemove";

    const TavloChip negated{"L", "K", Variant::negated(24), false, {}, {}, {}, ui::Symbol("star")};
    const ui::DisplayList negatedList = ChipTree(ui::View(negated)).list();
    EXPECT_EQ(negatedList.all<ui::TextItem>().front()->text, "Not K L");
    EXPECT_EQ(symbols(negatedList), (std::vector<std::string>{"minus.circle", "xmark"})) << "never the caller's leading view";
    EXPECT_EQ(negated.helpText(english), "Not K L");
    EXPECT_EQ((TavloChip{"L", std::string(), Variant::negated(24)}.displayText(english)), "Not  L") << "an empty key part keeps its space";

    // A count is drawn on filter-tray chips only.
    const auto texts = [](const TavloChip& chip) {
        std::vector<std::string> found;
        const ui::DisplayList list = ChipTree(ui::View(chip)).list();
        for (const ui::TextItem* text : list.all<ui::TextItem>())
            found.push_back(text->text);
        return found;
    };
    EXPECT_EQ(texts(TavloChip{"Links", {}, Variant::filterTray(), false, "1,204"}), (std::vector<std::string>{"Links", "1,204"}));
    EXPECT_EQ(texts(TavloChip{"Links", {}, Variant::suggestion(), false, "1,204"}), (std::vector<std::string>{"Links"}));
}

TEST(TavloChip, DisabledSelectedToggleKeepsItsCheckmarkAndWidth)
{
    const TavloChip on{"Images", {}, Variant::filterTray(), true};
    const TavloChip off{"Images", {}, Variant::filterTray(), false};
    EXPECT_EQ(ChipTree(ui::View(on)).frame().width(), ChipTree(ui::View(off)).frame().width());

    const ui::DisplayList disabled = ChipTree(ui::View(on).disabled()).list();
    EXPECT_EQ(disabled.all<ui::FillItem>().front()->paint, ui::Paint(inLight(TavloColor::surfaceWell().opacity(0))));
    EXPECT_EQ(disabled.all<ui::TextItem>().front()->ranges.front().paint, ui::Paint(inLight(TavloColor::textTertiary())));
    EXPECT_EQ(symbols(disabled), (std::vector<std::string>{"checkmark"}));
    EXPECT_TRUE(disabled.all<ui::LayerItem>().empty()) << "the checkmark is drawn at full opacity";
}

TEST(TavloChip, SelectionAndContrastBorders)
{
    const auto strokes = [](const ui::View& chip) {
        std::vector<std::pair<double, ui::Paint>> found;
        const ui::DisplayList list = ChipTree(chip, ui::EnvironmentValues().with(ui::env::displayScale, 2.0)).list();
        for (const ui::StrokeItem* stroke : list.all<ui::StrokeItem>())
            found.emplace_back(stroke->style.lineWidth, stroke->paint);
        return found;
    };
    const TavloTheme contrast(TavloAppearance::increasedContrastLight);
    const ui::Paint accent = inLight(TavloColor::accent());
    EXPECT_EQ(strokes(ui::View(TavloChip{"L", {}, Variant::query(24), true})), (std::vector<std::pair<double, ui::Paint>>{{1.5, accent}}));
    EXPECT_TRUE(strokes(ui::View(TavloChip{"L", {}, Variant::suggestion(), true})).empty());
    EXPECT_TRUE(strokes(ui::View(TavloChip{"L", {}, Variant::readOnly()})).empty());
    EXPECT_EQ(strokes(ui::View(TavloChip{"L", {}, Variant::query(24), true}).modifier(tavloIncreasedContrast(true))),
              (std::vector<std::pair<double, ui::Paint>>{{1.0, ui::Paint(TavloColor::lineCard().color(contrast))},
                                                         {1.5, ui::Paint(TavloColor::accent().color(contrast))}}))
        << "the accent border above the contrast border";
    EXPECT_EQ(strokes(ui::View(TavloChip{"L", {}, Variant::suggestion()}).modifier(tavloIncreasedContrast(true))).size(), 1u);
}

TEST(TavloChip, LongLabelsAreCutInTheMiddleAtTheirMaximumWidth)
{
    const std::string longLabel(40, 'w');
    const ChipTree chip(ui::View(TavloChip{longLabel, {}, Variant::readOnly()}), {}, 60);
    const ui::DisplayList list = chip.list();
    const ui::TextItem& text = *list.all<ui::TextItem>().front();
    EXPECT_NE(text.text.find("…"), std::string::npos);
    EXPECT_FALSE(text.text.starts_with("…") || text.text.ends_with("…")) << text.text;
    EXPECT_EQ(chip.frame().width(), 160 + 16) << "the label keeps 160 points in a narrower container";
}

TEST(TavloChip, ReadsAsAContainerOrOneElement)
{
    const ui::AccessibilityElement query = ChipTree(ui::View(TavloChip{"L", "K", Variant::query(24), true})).accessibility();
    ASSERT_EQ(query.children.size(), 1u);
    EXPECT_TRUE(query.children.front().traits.contains(ui::AccessibilityTraits::selected));
    EXPECT_NE(query.find("Remove"), nullptr) << query.text();

    const ui::AccessibilityElement turkish =
        ChipTree(ui::View(TavloChip{"L", {}, Variant::query(24)}).environment(ui::env::locale, Locale("tr"))).accessibility();
    EXPECT_NE(turkish.find("Kaldır"), nullptr) << turkish.text();

    const ui::AccessibilityElement readOnly = ChipTree(ui::View(TavloChip{"L", "K", Variant::readOnly()})).accessibility();
    ASSERT_EQ(readOnly.children.size(), 1u);
    EXPECT_TRUE(readOnly.children.front().children.empty());
    EXPECT_EQ(readOnly.children.front().label, "K L");
    EXPECT_FALSE(readOnly.children.front().traits.contains(ui::AccessibilityTraits::selected));
}

TEST(TavloChip, PressingSendsItsErrandsToTheHandlerAbove)
{
    std::vector<std::string> heard;
    const ui::Errand choose = std::string("choose");
    const ui::Errand remove = std::string("remove");
    const ui::View chips = ui::HStack({ui::View(TavloChip{"L", {}, Variant::query(24), false, {}, choose}),
                                       ui::View(TavloChip{"M", {}, Variant::query(24), false, {}, {}, remove})})
                               .modifier(ui::onErrand<std::string>([&heard](const std::string& errand) { heard.push_back(errand); }));
    const ui::AccessibilityElement accessibility = ChipTree(chips).accessibility();
    ASSERT_NE(accessibility.find("L, Remove"), nullptr) << accessibility.text();
    ASSERT_NE(accessibility.find("Remove"), nullptr) << accessibility.text();
    EXPECT_TRUE(accessibility.find("L, Remove")->perform("press"));
    EXPECT_TRUE(accessibility.find("Remove")->perform("press"));
    EXPECT_EQ(heard, (std::vector<std::string>{"choose", "remove"}));
}

TEST(TavloChipVariant, EqualityAndHashTakeTheHeightOfHeightedKinds)
{
    const std::hash<Variant> hash;
    EXPECT_NE(Variant::query(22), Variant::query(24));
    EXPECT_NE(Variant::query(24), Variant::negated(24));
    EXPECT_EQ(Variant::query(0), Variant::query(-0.0));
    EXPECT_EQ(hash(Variant::query(0)), hash(Variant::query(-0.0)));
    EXPECT_EQ(Variant::readOnly(), Variant::readOnly());
}

} // namespace
} // namespace tavlo
