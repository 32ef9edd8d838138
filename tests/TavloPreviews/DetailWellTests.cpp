// The detail wells, fields and link buttons with the fixed-advance measurer: the inset, wrapping
// along the vertical axis and keeping the length along both, the static form, the centred media,
// and the direction of a field's value.
#include "CardTesting.h"

#include "TavloPreviews/DetailField.h"
#include "TavloPreviews/DetailLinkButton.h"
#include "TavloPreviews/DetailWell.h"
#include "TavloPreviews/MediaWell.h"

#include "Platform/UI/Drawing/Shape.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Text/Text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace tavlo {
namespace {

using testing::cardEnvironment;

TEST(DetailWell, InsetsWrapsOrScrollsSidewaysByItsAxes)
{
    const std::string unbroken(200, 'x');
    const struct {
        std::string name;
        DetailWell well;
        bool isStatic;
        double inset;
        bool wraps;
        bool scrolls;
    } cases[] = {
        {"padded, vertical", {true, ui::ScrollAxes::vertical}, false, 12, true, true},
        {"unpadded, both axes", {false, ui::ScrollAxes::both}, false, 0, false, true},
        {"padded, both axes, laid out whole", {true, ui::ScrollAxes::both}, true, 12, false, false},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        const ui::LayoutDump dump = ui::layOut(ui::Text(unbroken).testTag("content").modifier(test.well), {300, 200},
                                               cardEnvironment().with(previews::env::clipPreviewRendersStatically, test.isStatic));
        const ui::LayoutDump::Node& content = dump.find("content");
        EXPECT_NEAR(content.frame.minX(), test.inset, 1e-9);
        EXPECT_NEAR(content.frame.minY(), test.inset, 1e-9);
        EXPECT_EQ(content.text->lineCount > 1, test.wraps);
        EXPECT_EQ(!testing::nodesOf(dump, "ScrollView").empty(), test.scrolls);
        // The well takes all the room it is offered.
        EXPECT_EQ(dump.root().frame.size, (ui::Size{300, 200}));
    }
}

TEST(MediaWell, CentresItsContentInAllTheRoomOffered)
{
    const ui::LayoutDump dump =
        ui::layOut(ui::Rectangle().frame(ui::FixedFrame{40, 20}).testTag("picture").modifier(MediaWell{}), {300, 200}, cardEnvironment());
    EXPECT_EQ(dump.find("picture").frame, (ui::Rect{{130, 90}, {40, 20}}));
    EXPECT_EQ(dump.root().frame.size, (ui::Size{300, 200}));
}

TEST(DetailField, LaysTheValueOutInItsOwnDirection)
{
    const struct {
        std::string word;
        bool rightToLeft;
    } cases[] = {{"\u05e9\u05dc\u05d5\u05dd", true}, {"\u0645\u0631\u062d\u0628\u0627", true}, {"12-34", false}, {"Hello", false}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.word);
        std::string value;
        for (int word = 0; word < 25; ++word)
            value += (word % 7 == 6 ? "xx" : test.word) + " ";
        value.pop_back();
        const ui::LayoutDump dump = ui::layOut(DetailField{"Label", value, false}, {300, 300}, cardEnvironment());
        const auto texts = testing::nodesOf(dump, "Text");
        ASSERT_EQ(texts.size(), 2U);
        const ui::LayoutDump::DrawnText& drawn = *texts[1]->text;
        ASSERT_GT(drawn.lines.size(), 1U);
        // The short last line lies against the trailing edge of a right-to-left value.
        EXPECT_EQ(std::abs(drawn.lines.back().maxX() - texts[1]->frame.maxX()) < 1e-6, test.rightToLeft);
    }
}

} // namespace
} // namespace tavlo
