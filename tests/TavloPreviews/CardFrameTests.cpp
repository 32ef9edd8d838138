// The card frame per preset, text scale and size override: the content frame inside the text
// inset, the whole exactly the card's width and body height, and clipping of what lies beyond.
#include "Platform/UI/LayoutTesting.h"

#include "TavloPreviews/CardFrame.h"

#include "Platform/UI/Drawing/DisplayList.h"
#include "Platform/UI/Drawing/Shape.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace tavlo {
namespace {

// A content that would fill any offer, so the frame alone decides its size.
ui::View framedFiller(const CardMetrics& metrics)
{
    return ui::View(ui::Rectangle().testTag("content")).modifier(cardFrame(metrics, ui::Alignment::topLeading)).testTag("card");
}

TEST(CardFrame, FramesTheContentInsideTheInsetOfItsPreset)
{
    const struct {
        std::string name;
        CardMetrics metrics;
        bool isCompact;
        double inset;
        ui::Size card;
    } cases[] = {
        {"compact", {ClipCardDensity::compact, TavloTextScale::medium, std::nullopt}, true, 10, {176, 64}},
        {"comfortable", {ClipCardDensity::comfortable, TavloTextScale::medium, std::nullopt}, false, 12, {208, 128}},
        {"gallery", {ClipCardDensity::gallery, TavloTextScale::medium, std::nullopt}, false, 12, {208, 128}},
        {"comfortable at a larger scale",
         {ClipCardDensity::comfortable, TavloTextScale::largest, std::nullopt},
         false,
         12,
         cardSize(ClipCardDensity::comfortable, TavloTextScale::largest)},
        {"the peek strip's tile counts as compact",
         {ClipCardDensity::comfortable, TavloTextScale::medium, ui::Size{116, 64}},
         true,
         10,
         {116, 64}},
        {"a gallery card as tall as the comfortable body is not compact",
         {ClipCardDensity::gallery, TavloTextScale::medium, ui::Size{300, 128}},
         false,
         12,
         {300, 128}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(test.metrics.isCompact, test.isCompact);
        EXPECT_EQ(test.metrics.size, test.card);
        // Offered far more room, the card still takes exactly its own size.
        const ui::LayoutDump dump = ui::layOut(framedFiller(test.metrics), {1000, 1000});
        EXPECT_EQ(dump.find("card").frame.size, test.card);
        const ui::Rect content = dump.find("content").frame;
        ui::expectFrame(dump.find("content"),
                        {{dump.find("card").frame.minX() + test.inset, dump.find("card").frame.minY()},
                         {test.card.width - 2 * test.inset, test.card.height}});
        EXPECT_EQ(content.maxX() + test.inset, dump.find("card").frame.maxX());
    }
}

TEST(CardFrame, ANarrowCardGetsNoContentWidthAndClipsWhatOverflows)
{
    const CardMetrics metrics(ClipCardDensity::comfortable, TavloTextScale::medium, ui::Size{15, 200});
    const ui::View tooWide = ui::View(ui::Rectangle().frame(ui::FixedFrame{.width = 50, .height = 300}).testTag("content"))
                                 .modifier(cardFrame(metrics, ui::Alignment::topLeading))
                                 .testTag("card");
    const ui::LayoutDump dump = ui::layOut(tooWide, {400, 400});
    // 15 is less than twice the inset of 12: the frame is 0 wide, the card twice the inset.
    EXPECT_EQ(dump.find("card").frame.size, (ui::Size{24, 200}));
    EXPECT_EQ(dump.find("content").frame.height(), 300);
    const ui::DisplayList list = ui::drawn(tooWide, {400, 400});
    const std::vector<const ui::ClipItem*> clips = list.all<ui::ClipItem>();
    ASSERT_FALSE(clips.empty());
    EXPECT_EQ(clips.front()->path.bounds().size, (ui::Size{24, 200}));
}

} // namespace
} // namespace tavlo
