// The dot, the order badge and the signal badge: sizes, edges, numbers in the locale, and that
// assistive technologies never see them.
#include "DesignTesting.h"

#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloDot.h"
#include "TavloDesign/TavloOrderBadge.h"
#include "TavloDesign/TavloSignalBadge.h"
#include "TavloDesign/TavloStroke.h"

#include "Platform/UI/EnvironmentKeys.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

using testing::atScale;
using testing::PlacedView;

// What a mark draws at its ideal size.
ui::DisplayList drawn(const ui::View& mark, ui::EnvironmentValues environment = {})
{
    // The list is returned by value, so it stays usable after the temporary placed view is gone.
    return PlacedView(mark.fixedSize(), std::move(environment)).list();
}

ui::View inLocale(const ui::View& view, const char* locale)
{
    return view.environment(ui::env::locale, Locale(locale));
}

// The edge is one divided by the display scale, so 1 point at 1x and 0.5 at 2x, while the dot
// itself stays 6 points wide. The last check passes no edge colour, and then no stroke is drawn at
// all.
TEST(TavloDot, SignalDotHasAOnePixelEdgeAndAPlainDotNone)
{
    for (double scale : {1.0, 2.0}) {
        SCOPED_TRACE(scale);
        const ui::DisplayList list = drawn(ui::View(TavloDot::signal(6)), atScale(scale));
        const auto fills = list.all<ui::FillItem>();
        ASSERT_EQ(fills.size(), 1u);
        EXPECT_EQ(fills[0]->path.bounds().size, (ui::Size{6, 6}));
        // The expected colours are resolved in a default environment, although the dot is drawn at
        // a given scale. This holds because the scale has no part in choosing a colour.
        EXPECT_EQ(fills[0]->paint, ui::Paint(TavloColor::signal().resolve(ui::EnvironmentValues())));
        const auto strokes = list.all<ui::StrokeItem>();
        ASSERT_EQ(strokes.size(), 1u);
        EXPECT_EQ(strokes[0]->style.lineWidth, 1 / scale);
        EXPECT_EQ(strokes[0]->paint, ui::Paint(TavloColor::signalEdge().resolve(ui::EnvironmentValues())));
    }
    EXPECT_TRUE(drawn(ui::View(TavloDot{TavloColor::accent(), std::nullopt, 8})).all<ui::StrokeItem>().empty());
}

// The height is fixed at the diameter and only the width grows. A 3 fits, so the badge stays 16 by
// 16; "1,234" does not, so the shape stretches sideways into a pill.
TEST(TavloOrderBadge, CircleForShortNumbersPillForGroupedOnes)
{
    const PlacedView three(ui::View(TavloOrderBadge{3, 16}).testTag("badge").fixedSize());
    EXPECT_EQ(three.frame("badge").size, (ui::Size{16, 16}));
    const ui::DisplayList list = three.list();
    EXPECT_EQ(list.all<ui::StrokeItem>().front()->style.lineWidth, TavloStroke::accentInner().width);
    // The plate uses the opaque form of the card colour, so that what lies under the badge does
    // not show through behind the number.
    EXPECT_EQ(list.all<ui::FillItem>().front()->paint, ui::Paint(TavloColor::surfaceCard().opaque().resolve(ui::EnvironmentValues())));

    const PlacedView grouped(ui::View(TavloOrderBadge{1234, 16}).testTag("badge").fixedSize());
    EXPECT_EQ(grouped.list().all<ui::TextItem>().front()->text, "1,234");
    EXPECT_GT(grouped.frame("badge").width(), 16);
    EXPECT_EQ(grouped.frame("badge").height(), 16);

    // The locale comes from the environment and decides both the digits and the grouping mark, so
    // the expected text shares no character with "1,234".
    EXPECT_EQ(drawn(inLocale(ui::View(TavloOrderBadge{1234, 16}), "ar-EG")).all<ui::TextItem>().front()->text, "١٬٢٣٤");
}

// The padding depends on the value and not on the number of characters: 10 gets 4 points on each
// side, while -12 is below ten and gets none, although its text is longer.
TEST(TavloSignalBadge, PaddingFromTenUpAndNumbersInFull)
{
    struct Case {
        std::int64_t value;
        const char* text;
        double padding;
    };
    for (const Case& test : {Case{9, "9", 0}, Case{10, "10", 4}, Case{100000, "100,000", 4}, Case{-12, "-12", 0}}) {
        SCOPED_TRACE(test.value);
        const PlacedView badge(ui::View(TavloSignalBadge{test.value, 16}).testTag("badge").fixedSize());
        const ui::DisplayList list = badge.list();
        const ui::TextItem& text = *list.all<ui::TextItem>().front();
        EXPECT_EQ(text.text, test.text);
        // The diameter is the least width. A text 5 points wide with 4 on each side needs only 13
        // and still gets 16; the padding shows once text and padding together pass 16.
        EXPECT_EQ(badge.frame("badge").width(), std::max(16.0, text.width + 2 * test.padding));
        EXPECT_EQ(badge.frame("badge").height(), 16);
    }
    // The expected string begins with an invisible direction mark before the minus. It is part of
    // the formatted number, and retyping the string by sight would lose it.
    EXPECT_EQ(drawn(inLocale(ui::View(TavloSignalBadge{-5, 16}), "ar-EG")).all<ui::TextItem>().front()->text, "؜-٥")
        << "the locale's minus";
    EXPECT_EQ(drawn(ui::View(TavloSignalBadge{3, 16}), atScale(2)).all<ui::StrokeItem>().front()->style.lineWidth, 0.5);
}

// The marks are different types, so each is wrapped in a view and one loop can check them. The
// numbered badges matter most here, since their text would otherwise be read out without context.
TEST(TavloStatusMarks, AreHiddenFromAccessibility)
{
    for (const ui::View& mark : {ui::View(TavloDot::signal(6)), ui::View(TavloOrderBadge{3, 16}), ui::View(TavloSignalBadge{12, 16})})
        EXPECT_TRUE(PlacedView(mark).accessibility().children.empty());
}

} // namespace
} // namespace tavlo
