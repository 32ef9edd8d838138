// The truncation probe on text laid out with fixed advances, and its audit of hosted controls on
// records of them.
#include "DesignTesting.h"

#include "TavloDesign/TavloEnvironment.h"
#include "TavloDesign/TruncatesByDesign.h"
#include "TavloDesign/TruncationProbe.h"

#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Text/Text.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

using Finding = TruncationProbe::Finding;

// Draws text in narrow frames under a truncation probe, then compares the probe's findings, and
// the red marks in the display list, with the bounds of the text items drawn. The helpers build
// the cut text, pick out the marks and compare sizes within a tolerance. The probe is shared with
// the view, so a test reads its findings after drawing, and they build up until reset. The audit
// of controls needs no drawing and runs on records written by hand.
ui::View narrow(std::string text, int lines = 1)
{
    return ui::Text(std::move(text)).lineLimit(lines).frame(ui::FixedFrame{.width = 50});
}

// The red marks painted under truncated text.
std::vector<ui::Rect> marks(const ui::DisplayList& list)
{
    std::vector<ui::Rect> found;
    for (const ui::FillItem* fill : list.all<ui::FillItem>()) {
        // Marks are recognised by this exact paint alone, so a change of the highlight's colour or
        // alpha must be made here too.
        if (fill->paint == ui::Paint(ui::Color{1, 0, 0, 0.45}))
            found.push_back(fill->path.bounds());
    }
    return found;
}

void expectNear(const std::vector<Finding>& found, const std::vector<Finding>& expected)
{
    // A size mismatch returns from this helper before the loop could index past the shorter list;
    // the calling test still runs on.
    ASSERT_EQ(found.size(), expected.size());
    for (std::size_t index = 0; index < found.size(); ++index) {
        SCOPED_TRACE(expected[index].description());
        EXPECT_NEAR(found[index].size.width, expected[index].size.width, 1e-9);
        EXPECT_NEAR(found[index].size.height, expected[index].size.height, 1e-9);
        EXPECT_EQ(found[index].lines, expected[index].lines);
    }
}

TEST(TruncationProbe, RecordsTruncatedTextByItsLinesBounds)
{
    const auto probe = std::make_shared<TruncationProbe>(true);
    const ui::View view = ui::VStack({narrow("Fits"), narrow("A sentence far too wide"), narrow("Two lines that are still far too wide", 2),
                                      truncatesByDesign(narrow("Cut on purpose and never recorded"))});
    const ui::DisplayList list = testing::drawnList(probingTruncation(view, probe), {200, 200});

    const auto texts = list.all<ui::TextItem>();
    // Four texts give five items because the two-line text draws one for each line: 0 fits, 1 is
    // the single cut line, 2 and 3 are the two lines, 4 is the one cut by design.
    ASSERT_EQ(texts.size(), 5u);
    const ui::Rect single = texts[1]->bounds();
    const ui::Rect first = texts[2]->bounds();
    const ui::Rect second = texts[3]->bounds();
    // The two lines may differ in width, so the expected finding spans from the leftmost to the
    // rightmost edge of both.
    const double width = std::max(first.maxX(), second.maxX()) - std::min(first.minX(), second.minX());
    expectNear(probe->findings(), {{single.size, 1}, {{width, second.maxY() - first.minY()}, 2}});

    // Each mark is the text's bounds grown by a point, drawn before (under) the text.
    ASSERT_EQ(marks(list).size(), 2u);
    const ui::Rect mark = marks(list)[0];
    EXPECT_NEAR(mark.minX(), single.minX() - 1, 1e-9);
    EXPECT_NEAR(mark.minY(), single.minY() - 1, 1e-9);
    EXPECT_NEAR(mark.maxX(), single.maxX() + 1, 1e-9);
    EXPECT_NEAR(mark.maxY(), single.maxY() + 1, 1e-9);

    // Findings accumulate with every drawing until reset.
    testing::drawnList(probingTruncation(view, probe), {200, 200});
    // Two findings for each of the two drawings make four; the text cut by design adds none.
    EXPECT_EQ(probe->findings().size(), 4u);
    probe->reset();
    EXPECT_TRUE(probe->findings().empty());
}

TEST(TruncationProbe, WithoutHighlightsRecordsButPaintsNothing)
{
    const auto probe = std::make_shared<TruncationProbe>(false);
    const ui::DisplayList list = testing::drawnList(probingTruncation(narrow("A sentence far too wide"), probe), {200, 200});
    EXPECT_EQ(probe->findings().size(), 1u);
    EXPECT_TRUE(marks(list).empty());
}

TEST(TruncatesByDesign, OutsideAProbeLeavesTheTextAlone)
{
    const auto renderer = testing::readInTree(
        +[](ui::Context& context) { return context.environment(ui::env::textRenderer); },
        [](ui::View probe) { return truncatesByDesign(probe); });
    EXPECT_EQ(renderer, nullptr);
    // The counterpart to the null renderer above: inside a probe the environment does say that
    // probing is on.
    EXPECT_TRUE(testing::readInTree(
        +[](ui::Context& context) { return context.environment(env::isProbingTruncation); },
        [](ui::View probe) { return probingTruncation(probe, std::make_shared<TruncationProbe>(false)); }));
}

TEST(TruncationProbe, FindingsPrintInWholePoints)
{
    // Sizes are rounded to the nearest point: 212.4 prints as 212 and 33.5 as 34.
    EXPECT_EQ((Finding{{212.4, 33.5}, 2}).description(), "truncated text 212×34 pt, 2 line(s)");
    EXPECT_EQ((Finding{{0, 0}, 0}).description(), "truncated text 0×0 pt, 0 line(s)");
}

TEST(TruncationProbe, AuditListsShownControlsWiderThanTheirFrame)
{
    using Record = ui::HostedWidgetRecord;
    // An excess of 0.6 is reported and one of 0.4 is not. A zero width, a hidden control and a
    // control without a needed width are each left out, however large the need.
    const std::vector<Record> controls{
        {"QLineEdit", "needs 100.6", false, 100, 100.6}, {"QLineEdit", "needs 100.4", false, 100, 100.4},
        {"QPushButton", "no frame yet", false, 0, 80},   {"QPushButton", "hidden", true, 40, 80},
        {"QSlider", "", false, 40, std::nullopt},        {"QLabel", "Long label", false, 60.5, 121.5},
    };
    EXPECT_EQ(
        TruncationProbe::truncatedControls(controls),
        (std::vector<std::string>{"QLineEdit \"needs 100.6\" needs 101 pt, has 100 pt", "QLabel \"Long label\" needs 122 pt, has 61 pt"}));
}

} // namespace
} // namespace tavlo
