// Sheets floating over the shelf: the shelf's density and height on a screen, the floating area a
// sheet needs, the window's size, the card a sheet points at and where the sheet is centred, which
// cells report their frame or take reordering drops, what floats and the sheet's width, place and
// notch in the area.
#include "PanelControllerTesting.h"

#include "TavloAppCore/PanelLift.h"
#include "TavloPanelUI/Clips/ClipCellSupport.h"
#include "TavloPanelUI/FloatingSheetArea.h"
#include "TavloPanelUI/Organization/OrganizationUIState.h"
#include "TavloPanelUI/SheetKind.h"
#include "TavloSettings/Preferences.h"

namespace tavlo::testing {
namespace {

// Puts a controller on the shelf layout with floating allowed and runs tables of states through
// it. The fixture's tests change preferences, overlay, Lift and selection, then ask the controller
// for sizes, the anchor card and the floating anchor; the plain tests at the end call
// ClipCellSupport, SheetKind and FloatingSheetArea with no controller. Within a test the
// controller's state carries over from row to row, so a row has to set what it depends on. Numbers
// are compared exactly, without a tolerance.
class PanelFloatingTest : public PanelControllerTest {
protected:
    PanelFloatingTest()
    {
        controller = make();
        controller->app->panel->sessionLayout.set(PanelLayout::shelf);
        controller->sheetsCanFloat.set(true);
    }

    static ui::Rect frame(double width, double height) { return {{0, 0}, {width, height}}; }
};

TEST_F(PanelFloatingTest, TheShelfSizeFollowsTheScreenTheTextSizeAndWhatFloats)
{
    struct Case {
        const char* name;
        ShelfDensity preference;
        PanelTextSize text;
        ui::Rect visible;
        std::optional<PanelOverlay> overlay;
        std::optional<PanelLift> lift;
        // Two selected clips make the shelf 8 taller, 324 to 332, and the window with it; the
        // floating area stays at 372.
        bool twoSelected;
        // The window is 16 narrower than the screen, 1440 to 1424, except that fitScreen gives
        // 1760 on the 2560 wide screen, where fullWidth still takes 2544.
        ShelfWidth width;
        // The density in use, which can be below the preference. Room for the sheet does not
        // decide it alone: on the 800 high screen comfortable would need 324 + 372 = 696 of 784
        // and still gives way to compact.
        ShelfDensity density;
        double shelf;
        // Zero when nothing floats and also when the sheet does not fit. Gallery on a 900 high
        // screen leaves 900 - 16 - 544 = 340, less than the 372 of the actions or the 432 of a
        // preview, so they get no area at all. The Info Lift shrinks instead, from 600 to 784 -
        // 236 = 548 on the lower screen.
        double floating;
        // The height is shelf plus floating in every row, as in 324 + 372 = 696, so these numbers
        // change together.
        ui::Size size;
    };
    const auto actions = PanelOverlay::actions(false);
    const PanelLift lift{PanelLift::Case::preview, clip(1)};
    const Case cases[] = {
        {"actions over a comfortable shelf",
         ShelfDensity::comfortable,
         PanelTextSize::medium,
         frame(1440, 900),
         actions,
         {},
         false,
         ShelfWidth::fitScreen,
         ShelfDensity::comfortable,
         324,
         372,
         {1424, 696}},
        {"two selected add the selection bar",
         ShelfDensity::comfortable,
         PanelTextSize::medium,
         frame(1440, 900),
         actions,
         {},
         true,
         ShelfWidth::fitScreen,
         ShelfDensity::comfortable,
         332,
         372,
         {1424, 704}},
        {"800 high falls to compact",
         ShelfDensity::comfortable,
         PanelTextSize::medium,
         frame(1440, 800),
         actions,
         {},
         false,
         ShelfWidth::fitScreen,
         ShelfDensity::compact,
         236,
         372,
         {1424, 608}},
        {"810 high keeps comfortable",
         ShelfDensity::comfortable,
         PanelTextSize::medium,
         frame(1440, 810),
         actions,
         {},
         false,
         ShelfWidth::fitScreen,
         ShelfDensity::comfortable,
         324,
         372,
         {1424, 696}},
        {"gallery fits and the overlay does not",
         ShelfDensity::gallery,
         PanelTextSize::medium,
         frame(1440, 900),
         actions,
         {},
         false,
         ShelfWidth::fitScreen,
         ShelfDensity::gallery,
         544,
         0,
         {1424, 544}},
        {"gallery in the largest text falls to compact",
         ShelfDensity::gallery,
         PanelTextSize::largest,
         frame(1440, 900),
         actions,
         {},
         false,
         ShelfWidth::fitScreen,
         ShelfDensity::compact,
         345,
         372,
         {1424, 717}},
        {"a Lift over a gallery shelf does not fit",
         ShelfDensity::gallery,
         PanelTextSize::medium,
         frame(1440, 900),
         {},
         lift,
         false,
         ShelfWidth::fitScreen,
         ShelfDensity::gallery,
         544,
         0,
         {1424, 544}},
        {"a Lift over a compact shelf",
         ShelfDensity::compact,
         PanelTextSize::medium,
         frame(1440, 900),
         {},
         lift,
         false,
         ShelfWidth::fitScreen,
         ShelfDensity::compact,
         236,
         432,
         {1424, 668}},
        {"the Info Lift takes the room its facts and fields need",
         ShelfDensity::compact,
         PanelTextSize::medium,
         frame(1440, 900),
         {},
         PanelLift{PanelLift::Case::info, clip(1)},
         false,
         ShelfWidth::fitScreen,
         ShelfDensity::compact,
         236,
         600,
         {1424, 836}},
        {"on a lower screen the Info Lift takes what is left",
         ShelfDensity::compact,
         PanelTextSize::medium,
         frame(1280, 800),
         {},
         PanelLift{PanelLift::Case::info, clip(1)},
         false,
         ShelfWidth::fitScreen,
         ShelfDensity::compact,
         236,
         548,
         {1264, 784}},
        {"the shortcut sheet",
         ShelfDensity::compact,
         PanelTextSize::medium,
         frame(1440, 900),
         PanelOverlay::of(PanelOverlay::Case::shortcutSheet),
         {},
         false,
         ShelfWidth::fitScreen,
         ShelfDensity::compact,
         236,
         492,
         {1424, 728}},
        {"the filter tray floats nothing",
         ShelfDensity::compact,
         PanelTextSize::medium,
         frame(1440, 900),
         PanelOverlay::of(PanelOverlay::Case::filterTray),
         {},
         false,
         ShelfWidth::fitScreen,
         ShelfDensity::compact,
         236,
         0,
         {1424, 236}},
        {"a wide screen fitted",
         ShelfDensity::compact,
         PanelTextSize::medium,
         frame(2560, 1440),
         {},
         {},
         false,
         ShelfWidth::fitScreen,
         ShelfDensity::compact,
         236,
         0,
         {1760, 236}},
        {"a wide screen at full width",
         ShelfDensity::compact,
         PanelTextSize::medium,
         frame(2560, 1440),
         {},
         {},
         false,
         ShelfWidth::fullWidth,
         ShelfDensity::compact,
         236,
         0,
         {2544, 236}},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // Every input is written for every row, the empty ones too, because preferences, overlay,
        // Lift and selection would otherwise stay as the last row left them.
        app->preferences->shelfDensity.set(testCase.preference);
        app->preferences->textSize.set(testCase.text);
        app->preferences->shelfWidth.set(testCase.width);
        panel().setOverlay(testCase.overlay);
        testCase.lift ? panel().openLift(*testCase.lift) : panel().closeLift();
        panel().setSelection(testCase.twoSelected ? std::unordered_set{clip(1), clip(2)} : std::unordered_set<ClipID>{});
        // panelSize has to come first: it is the one call given the screen, and the values read
        // after it depend on that screen. The 800 and 810 high rows differ in nothing else they
        // set, yet expect different densities.
        EXPECT_EQ(controller->panelSize(testCase.visible), testCase.size);
        EXPECT_EQ(controller->activeShelfDensity.get(), testCase.density);
        EXPECT_EQ(controller->shelfSheetHeight.get(), testCase.shelf);
        EXPECT_EQ(controller->floatingHeight.get(), testCase.floating);
    }
}

TEST_F(PanelFloatingTest, ShelfHeightsScaleWithTheTextSize)
{
    const PanelTextSize sizes[] = {PanelTextSize::small, PanelTextSize::medium, PanelTextSize::large, PanelTextSize::extraLarge,
                                   PanelTextSize::largest};
    // The columns follow the order of sizes. A text size scales the three densities about alike:
    // small is some 0.92 of medium in each row, 217/236, 298/324 and 500/544.
    const std::pair<ShelfDensity, std::array<double, 5>> rows[] = {
        {ShelfDensity::compact, {217, 236, 271, 309, 345}},
        {ShelfDensity::comfortable, {298, 324, 373, 424, 473}},
        {ShelfDensity::gallery, {500, 544, 626, 713, 794}},
    };
    for (const auto& [density, heights] : rows) {
        app->preferences->shelfDensity.set(density);
        for (std::size_t index = 0; index < 5; ++index) {
            SCOPED_TRACE(index);
            app->preferences->textSize.set(sizes[index]);
            // With nothing open the height is the shelf's alone, and a 2000 high screen lets even
            // gallery in the largest text, 794, keep its density.
            EXPECT_EQ(controller->panelSize(frame(3000, 2000)).height, heights[index]);
        }
    }
}

TEST_F(PanelFloatingTest, TheAnchorCardIsTheClipTheFloatingSheetIsAbout)
{
    // No Lift in the table names clip 4, so an answer of clip 4 must come from the focus and clip
    // 1 or 2 from the Lift.
    panel().focused.set(clip(4));
    struct Case {
        const char* name;
        std::optional<PanelLift> lift;
        std::optional<PanelOverlay> overlay;
        bool snippetEditor;
        std::optional<ClipID> anchor;
    };
    // A merge answers with its first clip and an empty merge with none. Fill In carries a
    // snippet's id, not a clip's, and the filter tray and the shortcut sheet are about no card
    // even though a clip is focused.
    const Case cases[] = {
        {"a preview", PanelLift{PanelLift::Case::preview, clip(1)}, {}, false, clip(1)},
        {"a merge's first part", PanelLift{PanelLift::Case::merge, std::vector{clip(2), clip(3)}}, {}, false, clip(2)},
        {"an empty merge", PanelLift{PanelLift::Case::merge, std::vector<ClipID>{}}, {}, false, std::nullopt},
        {"Fill In", PanelLift{PanelLift::Case::fillIn, SnippetID(numberedUUID(1))}, {}, false, std::nullopt},
        {"the actions overlay", {}, PanelOverlay::actions(true), false, clip(4)},
        {"the snippet editor hides it", {}, PanelOverlay::actions(false), true, std::nullopt},
        {"the filter tray", {}, PanelOverlay::of(PanelOverlay::Case::filterTray), false, std::nullopt},
        {"the shortcut sheet", {}, PanelOverlay::of(PanelOverlay::Case::shortcutSheet), false, std::nullopt},
        {"nothing open", {}, {}, false, std::nullopt},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        testCase.lift ? panel().openLift(*testCase.lift) : panel().closeLift();
        panel().setOverlay(testCase.overlay);
        controller->organization->snippetEditor.set(
            testCase.snippetEditor ? std::optional(
                Snippet{.id = SnippetID(numberedUUID(9)), .title = "s", .body = "s", .useCount = 0, .modifiedAt = Timestamp(0)})
                                   : std::nullopt);
        EXPECT_EQ(controller->anchorCard(), testCase.anchor);
    }
    // With a preview open and the editor cleared there would be an anchor on the shelf, as in the
    // first row, so only the layout accounts for its absence.
    panel().openLift(PanelLift{PanelLift::Case::preview, clip(1)});
    controller->organization->snippetEditor.set(std::nullopt);
    controller->app->panel->sessionLayout.set(PanelLayout::palette);
    EXPECT_EQ(controller->anchorCard(), std::nullopt) << "the palette floats nothing";
    EXPECT_EQ(controller->neededFloatingHeight(236, 900), 0);
}

// The anchor keeps two positions apart: where the card last reported itself and where the sheet
// was centred. A report updates the first, but fills the second only if it is empty and a sheet is
// open over that card; syncFloatingAnchor sets the second anew.
TEST_F(PanelFloatingTest, AReportSeedsTheSheetsMiddleOnceAndASheetChangeCentresItAgain)
{
    // Subscribing does not call the observer, and neither does a report equal to the last, so two
    // equal reports count as 1.
    int notified = 0;
    Subscription watch = controller->floatingAnchor.observe([&](const FloatingAnchor&) { ++notified; });
    controller->reportAnchorCard(clip(1), 120);
    EXPECT_EQ(controller->floatingAnchor.get(), (FloatingAnchor{clip(1), 120, std::nullopt})) << "nothing open: no sheet to centre";
    controller->reportAnchorCard(clip(1), 120);
    EXPECT_EQ(notified, 1) << "the same report twice";

    panel().setOverlay(PanelOverlay::actions(false));
    panel().focused.set(clip(1));
    controller->reportAnchorCard(clip(1), 140);
    EXPECT_EQ(controller->floatingAnchor.get().sheetMidX, 140);
    controller->reportAnchorCard(clip(1), 90);
    EXPECT_EQ(controller->floatingAnchor.get(), (FloatingAnchor{clip(1), 90, 140})) << "an open sheet does not follow its card";
    EXPECT_EQ(controller->anchorCardMidX(), 90);

    controller->syncFloatingAnchor();
    EXPECT_EQ(controller->floatingAnchor.get().sheetMidX, 90) << "reopened over the card that reported";
    panel().focused.set(clip(2));
    // The stored report is clip 1's while the anchor is now clip 2, so its 90 must not serve as
    // the middle of either the sheet or the card.
    controller->syncFloatingAnchor();
    EXPECT_EQ(controller->floatingAnchor.get().sheetMidX, std::nullopt) << "another card has not reported yet";
    EXPECT_EQ(controller->anchorCardMidX(), std::nullopt);
}

TEST(ClipCellSupport, OnlyTheShelfsAnchorCardReportsItsFrameAndReorderingScopesTakeDrops)
{
    using Choice = ClipCellSupport::Choice;
    struct Case {
        const char* name;
        bool isShelf;
        std::optional<ClipID> anchor;
        bool allowsReorder;
        // The first value says whether the cell reports its frame, true only for a shelf cell that
        // is itself the anchor. The second is empty where reordering is off; otherwise it is false
        // for a palette row and true for a shelf card.
        Choice choice;
    };
    const Case cases[] = {
        {"a palette row pointed at", false, clip(1), false, {false, std::nullopt}},
        {"a palette row in a manual pinboard", false, clip(1), true, {false, false}},
        {"the anchor card in History", true, clip(1), false, {true, std::nullopt}},
        {"the anchor card in a manual pinboard", true, clip(1), true, {true, true}},
        {"another card in a manual pinboard", true, clip(2), true, {false, true}},
        {"no floating sheet", true, std::nullopt, false, {false, std::nullopt}},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        EXPECT_EQ(ClipCellSupport::choice(testCase.isShelf, testCase.anchor, clip(1), testCase.allowsReorder), testCase.choice);
    }
}

TEST(SheetKind, TheSnippetEditorFloatsBeforeALiftAndALiftBeforeAnOverlay)
{
    const PanelLift preview{PanelLift::Case::preview, clip(1)};
    const PanelOverlay tags = PanelOverlay::of(PanelOverlay::Case::tags);
    const PanelOverlay tray = PanelOverlay::of(PanelOverlay::Case::filterTray);
    // The arguments are the snippet editor, the Lift and the overlay, in the order in which they
    // win. From the tags on, each call opens one more sheet over the same others.
    EXPECT_EQ(SheetKind::current(false, std::nullopt, std::nullopt), std::nullopt);
    EXPECT_EQ(SheetKind::current(false, std::nullopt, tray), std::nullopt) << "the filter tray never floats";
    EXPECT_EQ(SheetKind::current(false, std::nullopt, tags), (SheetKind{tags}));
    EXPECT_EQ(SheetKind::current(false, preview, tags), (SheetKind{preview}));
    EXPECT_EQ(SheetKind::current(true, preview, tags), (SheetKind{SheetKind::SnippetEditor{}}));
}

TEST(FloatingSheetArea, TheSheetIsAsWideAsItsKindAllowsCentredOverItsCardAndPointsAtIt)
{
    using Direction = ui::LayoutDirection;
    const SheetKind preview{PanelLift{PanelLift::Case::preview, clip(1)}};
    const SheetKind info{PanelLift{PanelLift::Case::info, clip(1)}};
    const SheetKind fillIn{PanelLift{PanelLift::Case::fillIn, SnippetID(numberedUUID(1))}};
    const SheetKind shortcuts{PanelOverlay::of(PanelOverlay::Case::shortcutSheet)};
    const SheetKind actions{PanelOverlay::actions(true)};
    struct Case {
        const char* name;
        SheetKind kind;
        double area;
        // The sheet is centred here, then held 12 inside either edge. A preview of 640 in 700 can
        // start between 12 and 48: a middle of 100 gives 100 - 320 = -220, raised to 12, and 690
        // gives 370, lowered to 48.
        std::optional<double> sheetMidX;
        // The notch is the card's middle less the sheet's start, 100 - 12 = 88, kept 34 from
        // either end: 690 - 48 = 642 becomes 640 - 34 = 606, and 20 - 12 = 8 becomes 34. A sheet
        // 56 wide has no point 34 from both ends, so it gets no notch.
        std::optional<double> cardMidX;
        // Both middles are measured from the left and the start from the leading side, so right to
        // left a middle of 600 in 700 counts as 100.
        Direction direction;
        // Width, start, notch and the point the sheet grows from, which is the notch's share of
        // the width, 88 / 640 = 0.1375, or 0.5 without a notch. The width is the kind's own, cut
        // to the area less 24 but not below zero: 300 leaves 276 and 20 leaves 0.
        FloatingSheetArea::Placement placement;
    };
    // With no middle reported the sheet is centred, (700 - 640) / 2 = 30, and the shortcut sheet
    // and Fill In are centred whatever middle they are given. The actions do follow their card,
    // 100 - 160 = -60 raised to 12, but without a notch.
    const Case cases[] = {
        {"over a card at 100", preview, 700, 100, 100, Direction::leftToRight, {640, 12, 88, {0.1375, 0}}},
        {"over a card at 690", preview, 700, 690, 690, Direction::leftToRight, {640, 48, 606, {606.0 / 640, 0}}},
        {"the notch follows a scrolled card within 34 of the end",
         preview,
         700,
         100,
         20,
         Direction::leftToRight,
         {640, 12, 34, {34.0 / 640, 0}}},
        {"right to left, measured from the right", preview, 700, 600, 600, Direction::rightToLeft, {640, 12, 88, {0.1375, 0}}},
        {"no report yet: centred, no notch",
         preview,
         700,
         std::nullopt,
         std::nullopt,
         Direction::leftToRight,
         {640, 30, std::nullopt, {0.5, 0}}},
        {"an info Lift", info, 1200, 300, 300, Direction::leftToRight, {440, 80, 220, {0.5, 0}}},
        {"the shortcut sheet ignores its card", shortcuts, 1200, 100, 100, Direction::leftToRight, {560, 320, std::nullopt, {0.5, 0}}},
        {"a fill-in Lift is centred and has no notch", fillIn, 1200, 100, 100, Direction::leftToRight, {640, 280, std::nullopt, {0.5, 0}}},
        {"an overlay sits over its card without a notch",
         actions,
         1200,
         100,
         100,
         Direction::leftToRight,
         {320, 12, std::nullopt, {0.5, 0}}},
        {"a narrow area: 12 free on either side", actions, 300, 150, 150, Direction::leftToRight, {276, 12, std::nullopt, {0.5, 0}}},
        {"too narrow for a notch", preview, 80, 40, 40, Direction::leftToRight, {56, 12, std::nullopt, {0.5, 0}}},
        {"no room at all", preview, 20, 10, 10, Direction::leftToRight, {0, 10, std::nullopt, {0.5, 0}}},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        EXPECT_EQ(FloatingSheetArea::place(testCase.kind, testCase.area, testCase.sheetMidX, testCase.cardMidX, testCase.direction, true),
                  testCase.placement);
    }
    // The last argument decides only the growth point's y here: with true, every row above has 0.
    EXPECT_EQ(FloatingSheetArea::place(preview, 700, 100, 100, Direction::leftToRight, false).scaleAnchor.y, 1)
        << "docked at the bottom, it grows from the bottom";
}

} // namespace
} // namespace tavlo::testing
