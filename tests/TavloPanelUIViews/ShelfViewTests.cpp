// The shelf over the real panel controller on the design-time model: an open Lift stands centred
// between the header and the far edge whichever edge the shelf is docked to; a drag puts the drop
// rail in the header in place of the query field and the status; a change of focus redraws only
// the cards and rows of the clips it left and reached; a card dragged starts a drag of its clip;
// the day dividers are worded in the locale of the tree the shelf is shown in.
#include "TavloPanelUI/Palette/PaletteRow.h"
#include "TavloPanelUI/Shelf/ShelfCard.h"
#include "TavloPanelUI/Shelf/ShelfView.h"

#include "TavloPanelUI/PanelControllerTesting.h"

#include "DomainFakes/SampleSummaries.h"
#include "DrawnText.h"
#include "Platform/Text/Calendar.h"
#include "Platform/Text/ISO8601Writer.h"
#include "Platform/Text/Locale.h"
#include "Platform/UI/DragDrop/DragStarter.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Text/FixedAdvanceMeasurer.h"
#include "Platform/UI/Layout/LayoutDump.h"
#include "Platform/UI/ViewTree.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloPanelUI/Clips/ClipAreaItem.h"
#include "TavloPanelUI/Controller/PanelController.h"
#include "TavloPanelUI/Drag/PanelDragState.h"
#include "UITestSupport/WidgetHarness.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

using testing::clip;
using testing::summary;

// Sets state on the controller and panel, lays the shelf out at this fixed size and reads
// positions and text from the layout dump by tag. The fixture makes a tree when show() finds none
// and otherwise lays the same one out again, so a later change of state or environment has to
// reach the shelf by itself. The focus test needs no tree, as it compares cards and rows as
// values. The drag test sends pointer events to a single card in a widget harness, with a
// recording drag starter in its environment.
constexpr ui::Size shelfSize{1760, 324};

// The controller and three results are in place before a tree exists; a test may still replace the
// results ahead of its first show().
class ShelfViewTest : public testing::PanelControllerTest {
protected:
    ShelfViewTest()
    {
        controller = make();
        panel().results.set({summary(1, "alpha"), summary(2, "beta"), summary(3, "gamma")});
    }

    ui::LayoutDump show()
    {
        if (!tree)
            tree.emplace(ShelfView{controller}, main, measurer, ui::EnvironmentValues().with(ui::env::locale, Locale("en_US")));
        // Queued work can change what is laid out, and a layout can queue more work, so the two
        // alternate. After a single round the dump could show a stage in between.
        for (int round = 0; round < 3; ++round) {
            main.runUntilIdle();
            tree->layout({shelfSize.width, shelfSize.height});
        }
        return tree->dump();
    }

    const ui::FixedAdvanceMeasurer measurer;
    std::optional<ui::ViewTree> tree;
};

TEST_F(ShelfViewTest, AnOpenLiftStandsCentredBetweenTheHeaderAndTheFarEdge)
{
    // The header is 32 high; the Lift keeps 32 + 12 + 8 from the header side and 8 from the other.
    struct Case {
        DockedEdge edge;
        double top;
        double bottom;
    };
    // Docked to the bottom, the header is on the upper side: the Lift runs from 32 + 12 + 8 = 52
    // to 324 - 8 = 316. Docked to the top, the margins swap: from 8 to 324 - 52 = 272.
    for (const Case& c : {Case{DockedEdge::bottom, 52, 316}, Case{DockedEdge::top, 8, 272}}) {
        SCOPED_TRACE(c.edge == DockedEdge::top ? "top" : "bottom");
        tree.reset();
        controller->dockedEdge.set(c.edge);
        panel().openLift(PanelLift{PanelLift::Case::split, clip(1)});
        const ui::LayoutDump dump = show();
        const ui::Rect header = dump.find("lift.header").frame;
        const ui::Rect footer = dump.find("lift.footer").frame;
        // The sheet is 640 wide, as far from either side; inside it the host's 12-point and the
        // Lift's 16-point side insets.
        EXPECT_DOUBLE_EQ(header.minX() + header.maxX(), shelfSize.width);
        // That is 584, which centred in 1760 runs from 588 to 1172; those two add up to the
        // shelf's width.
        EXPECT_EQ(header.width(), 640 - 2 * 12 - 2 * 16);
        EXPECT_EQ(header.minY(), c.top);
        EXPECT_EQ(footer.maxY(), c.bottom);
    }
}

TEST_F(ShelfViewTest, TheDayDividersFollowTheLocaleOfTheTree)
{
    const std::int64_t now = time.now().milliseconds;
    ClipSummary older = summary(1, "alpha");
    older.lastUsedAt = Timestamp(now - 3 * 86'400'000);
    panel().results.set({older});
    // The expected title is computed, not written out, since the weekday depends on the test's
    // clock and on the machine's time zone.
    const auto dayTitle = [&](const Locale& locale) {
        const Calendar calendar(currentTimeZoneIdentifier(), locale.identifier());
        return ClipAreaItem::dayTitle(calendar.startOfDay(older.lastUsedAt.milliseconds).value(), now, calendar, locale);
    };
    const Locale english("en_US");
    const Locale turkish("tr_TR");
    // If both locales gave one title, the two checks below would pass even with the locale
    // ignored.
    ASSERT_NE(dayTitle(turkish), dayTitle(english)) << "a weekday's name, which the two locales word apart";

    EXPECT_EQ(testing::drawnText(show().find("shelf.day")), dayTitle(english));
    tree->setEnvironment(ui::env::locale, turkish);
    EXPECT_EQ(testing::drawnText(show().find("shelf.day")), dayTitle(turkish)) << "a change of the tree's locale reaches the shelf";
}

TEST_F(ShelfViewTest, ADragPutsTheDropRailInTheHeaderInPlaceOfTheFieldAndStatus)
{
    // True when the tagged part has some width and lies wholly inside the header's frame. Looking
    // up a tag that is not in the dump throws, which counts as not shown. A missing header gives
    // false as well, so it is the positive checks that prove the header is there.
    const auto inHeader = [](const ui::LayoutDump& dump, std::string_view tag) {
        try {
            const ui::Rect header = dump.find("shelf.header").frame;
            const ui::Rect part = dump.find(tag).frame;
            return part.width() > 0 && part.minX() >= header.minX() && part.maxX() <= header.maxX() && part.minY() >= header.minY()
                && part.maxY() <= header.maxY();
        } catch (const std::out_of_range&) {
            return false;
        }
    };
    ui::LayoutDump dump = show();
    EXPECT_FALSE(inHeader(dump, "drop.rail"));
    EXPECT_TRUE(inHeader(dump, "query.row"));
    EXPECT_TRUE(inHeader(dump, "status.cluster"));

    controller->dragState->clips.set(std::vector<ClipID>{clip(2)});
    dump = show();
    EXPECT_TRUE(inHeader(dump, "drop.rail"));
    EXPECT_FALSE(inHeader(dump, "query.row"));
    EXPECT_FALSE(inHeader(dump, "status.cluster"));

    controller->dragState->clips.set(std::vector<ClipID>{});
    dump = show();
    EXPECT_FALSE(inHeader(dump, "drop.rail"));
    EXPECT_TRUE(inHeader(dump, "query.row"));
}

TEST_F(ShelfViewTest, AFocusChangeRedrawsTheTwoCardsAndRowsItConcerns)
{
    std::vector<ClipSummary> clips;
    for (std::uint32_t number = 1; number <= 6; ++number)
        clips.push_back(summary(number, "clip " + std::to_string(number)));
    panel().results.set(clips);
    panel().focusClip(clip(2));
    main.runUntilIdle();
    // Builds the cells as values from the controller's state at the time of the call, so calling
    // it before and after the focus change gives two snapshots to compare.
    const auto cards = [&] {
        std::vector<ShelfCard> shelf;
        std::vector<PaletteRow> palette;
        for (const ClipSummary& shown : clips) {
            const ClipCellState state = controller->cellState(shown);
            shelf.push_back(ShelfCard{controller, shown, state, ClipCardDensity::comfortable});
            palette.push_back(PaletteRow{controller, shown, state, false});
        }
        return std::pair{shelf, palette};
    };
    const auto [shelfBefore, paletteBefore] = cards();
    panel().focusClip(clip(5));
    main.runUntilIdle();
    const auto [shelfAfter, paletteAfter] = cards();

    // A cell's card or row is evaluated again only when it differs from the one it drew.
    std::vector<std::size_t> redrawnCards;
    std::vector<std::size_t> redrawnRows;
    for (std::size_t index = 0; index < clips.size(); ++index) {
        if (!(shelfBefore[index] == shelfAfter[index]))
            redrawnCards.push_back(index);
        if (!(paletteBefore[index] == paletteAfter[index]))
            redrawnRows.push_back(index);
    }
    // Clips are numbered from 1 and indices from 0: focus goes from clip 2 to clip 5, so indices 1
    // and 4 differ and the other four compare equal.
    EXPECT_EQ(redrawnCards, (std::vector<std::size_t>{1, 4}));
    EXPECT_EQ(redrawnRows, (std::vector<std::size_t>{1, 4}));
}

TEST_F(ShelfViewTest, ACardDraggedStartsADragOfItsClipWithThePreviewImage)
{
    // Keeps the requests instead of running a platform drag, so the test can look at the image and
    // report the drag's end itself.
    class RecordingStarter final : public ui::DragStarter {
    public:
        void beginDrag(ui::DragRequest request) override { requests.push_back(std::move(request)); }
        std::vector<ui::DragRequest> requests;
    };
    const auto starter = std::make_shared<RecordingStarter>();
    const ClipSummary shown = summary(2, "beta");
    controller->details.store(clip(2), ClipDetail{.summary = shown});
    testing::WidgetHarness harness(ui::View(ShelfCard{controller, shown, controller->cellState(shown), ClipCardDensity::comfortable}),
                                   {240, 240},
                                   ui::EnvironmentValues()
                                       .with(ui::env::locale, Locale("en_US"))
                                       .with(ui::env::dragStarter, std::shared_ptr<ui::DragStarter>(starter)));
    harness.press({120, 120});
    harness.move({130, 126});
    harness.move({150, 140});
    main.runUntilIdle();
    // Two moves after the press still make one request. With none the test has to stop here, as
    // front() on an empty vector is undefined.
    ASSERT_EQ(starter->requests.size(), 1u);
    EXPECT_EQ(controller->dragState->clips.get(), std::vector{clip(2)});
    EXPECT_TRUE(starter->requests.front().image) << "the card stack drawn as the drag image";
    // The clip stays in the drag state until the end is reported; this call and the executor's run
    // clear it.
    starter->requests.front().ended(true);
    main.runUntilIdle();
    EXPECT_TRUE(controller->dragState->clips.get().empty());
}

} // namespace
} // namespace tavlo
