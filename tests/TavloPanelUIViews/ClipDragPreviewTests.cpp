// The image of a clip drag: one straight card without a count, two tilted cards with the count 2,
// seven clips as three cards (−4°, 0°, +4°, each 6 points further right and down) with the count
// 7, the text badges of a merged and an Alt drag; and three cards at 2x (their tilts and offsets)
// against a golden image.
#include "UITestSupport/GoldenImage.h"
#include "UITestSupport/Rendering.h"

#include "DomainFakes/SampleSummaries.h"
#include "Platform/Concurrency/ManualExecutor.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Layout/LayoutDump.h"
#include "Platform/UI/Text/QtTextMeasurer.h"
#include "Platform/UI/ViewTree.h"
#include "TavloPanelUI/Drag/ClipDragPreview.h"
#include "TavloPreviews/PreviewEnvironment.h"
#include "TestSupport/SourceTree.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

using testing::clip;

constexpr Timestamp drawnAt{1'714'975'200'000};

ui::LayoutDump dumpOf(const ui::View& view, ui::Size size)
{
    ManualExecutor main;
    ui::ViewTree tree(view, main, testing::testMeasurer(),
                      ui::EnvironmentValues().with(previews::env::clipPreviewNow, std::optional(drawnAt)));
    main.runUntilIdle();
    tree.layout(ui::Proposal::exactly(size));
    ui::LayoutDump dump = tree.dump();
    main.runUntilIdle();
    return dump;
}

ClipDragPreview previewOf(std::uint32_t count, std::optional<std::string> badge = std::nullopt)
{
    ClipDragPreview preview;
    for (std::uint32_t number = 1; number <= count; ++number)
        preview.clips.push_back(testing::summary(number, "Dragged clip number " + std::to_string(number), drawnAt.milliseconds - 60'000));
    preview.badge = std::move(badge);
    return preview;
}

TEST(ClipDragPreviewTest, TiltsOffsetsAndTheCount)
{
    EXPECT_EQ(ClipDragPreview::tilt(0, 1), 0);
    EXPECT_EQ(ClipDragPreview::tilt(0, 2), -4);
    EXPECT_EQ(ClipDragPreview::tilt(1, 2), 4);
    EXPECT_EQ(ClipDragPreview::tilt(0, 3), -4);
    EXPECT_EQ(ClipDragPreview::tilt(1, 3), 0);
    EXPECT_EQ(ClipDragPreview::tilt(2, 3), 4);

    struct Case {
        std::uint32_t clips;
        std::size_t cards;
        bool counted;
    };
    for (const Case test : {Case{1, 1, false}, Case{2, 2, true}, Case{7, 3, true}}) {
        const ClipDragPreview preview = previewOf(test.clips);
        const std::string dump = dumpOf(ui::View(preview), preview.size()).text();
        for (std::size_t card = 0; card < 3; ++card)
            EXPECT_EQ(dump.find("drag.card." + std::to_string(card)) != std::string::npos, card < test.cards)
                << test.clips << " clips, card " << card;
        EXPECT_EQ(dump.find("drag.count") != std::string::npos, test.counted) << dump;
        EXPECT_EQ(dump.find("drag.badge"), std::string::npos);
    }
    // Offsets and tilts are drawing transforms, seen in the golden image below.
    const ClipDragPreview seven = previewOf(7);
    EXPECT_NE(dumpOf(ui::View(seven), seven.size()).text().find("\"7\""), std::string::npos) << "all dragged clips counted";

    for (const char* badge : {"Merged", "Plain Text"}) {
        const ClipDragPreview badged = previewOf(2, badge);
        const std::string text = dumpOf(ui::View(badged), badged.size()).text();
        EXPECT_NE(text.find(std::string("\"") + badge + "\""), std::string::npos) << text;
        EXPECT_EQ(dumpOf(ui::View(badged), badged.size()).find("drag.badge").frame.height(), 20);
    }
}

TEST(ClipDragPreviewTest, ThreeCardsAt2xMatchTheGolden)
{
    const ClipDragPreview preview = previewOf(3);
    const ui::RasterImage image = testing::renderView(
        ui::View(preview), preview.size(), {.scale = 2, .background = testing::white},
        ui::EnvironmentValues().with(previews::env::clipPreviewNow, std::optional(drawnAt)).with(ui::env::locale, Locale("en_US")));
    testing::expectMatchesGolden(image, testing::sourceTree() / "tests/TavloPanelUIViews/goldens/clip-drag-preview@2x.png", 8, 200);
}

} // namespace
} // namespace tavlo
