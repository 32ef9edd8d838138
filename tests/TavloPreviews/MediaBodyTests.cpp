// The media frame per preset: the content's frame inside the media inset, the whole as wide as the
// card, clipped to the content and outlined once, and a card too narrow for the inset.
#include "Platform/UI/LayoutTesting.h"

#include "TavloPreviews/MediaBody.h"

#include "Platform/UI/Drawing/DisplayList.h"
#include "Platform/UI/Drawing/Shape.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace tavlo {
namespace {

TEST(MediaBody, FramesAndRoundsTheMediaByPreset)
{
    // The content's x is counted from the media's left edge. An inset of 6 on both sides takes 12
    // from the width: 176 leaves 164, 208 leaves 196 and 116 leaves 104. A card 10 wide cannot
    // hold the 12, so the content stops at zero width and the whole grows to 12.
    const struct {
        std::string name;
        CardMetrics metrics;
        ui::Size whole;
        ui::Rect content;
    } cases[] = {
        {"compact", {ClipCardDensity::compact, TavloTextScale::medium, std::nullopt}, {176, 64}, {{6, 0}, {164, 64}}},
        {"comfortable", {ClipCardDensity::comfortable, TavloTextScale::medium, std::nullopt}, {208, 128}, {{6, 0}, {196, 128}}},
        {"gallery", {ClipCardDensity::gallery, TavloTextScale::medium, std::nullopt}, {208, 128}, {{6, 0}, {196, 128}}},
        {"a comfortable peek tile is compact",
         {ClipCardDensity::comfortable, TavloTextScale::medium, ui::Size{116, 64}},
         {116, 64},
         {{6, 0}, {104, 64}}},
        {"narrower than the insets",
         {ClipCardDensity::comfortable, TavloTextScale::medium, ui::Size{10, 128}},
         {12, 128},
         {{6, 0}, {0, 128}}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // The two tags let the dump tell the modified whole from the rectangle within it.
        const ui::View media = ui::View(ui::Rectangle().testTag("content")).modifier(MediaBody{test.metrics}).testTag("media");
        const ui::LayoutDump dump = ui::layOut(media, {1000, 1000});
        const ui::Rect whole = dump.find("media").frame;
        EXPECT_EQ(whole.size, test.whole);
        // The whole may stand anywhere in the 1000 by 1000 proposal, so the expected x is moved by
        // its own origin. The y needs no such term from the table, as each case has 0 there.
        ui::expectFrame(dump.find("content"), {{whole.minX() + test.content.minX(), whole.minY()}, test.content.size});
        const ui::DisplayList list = ui::drawn(media, {1000, 1000});
        const std::vector<const ui::ClipItem*> clips = list.all<ui::ClipItem>();
        // This has to stop the test on failure, because front() on an empty list is undefined.
        ASSERT_EQ(clips.size(), 1U);
        EXPECT_EQ(clips.front()->path.bounds().size, test.content.size);
        EXPECT_EQ(list.all<ui::StrokeItem>().size(), 1U) << "the card line";
    }
}

} // namespace
} // namespace tavlo
