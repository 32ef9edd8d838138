// The palette's preview pane and the divider before it, over the design-time model: when the pane
// shows, which presentation wins, the hosted snippet editor and snippet preview, the shape chips
// following the pane, the summary of several selected clips, the footer's meta line, the commands
// the pane's controls send, and the divider's drags, double click and resize cursor.
#include "TavloPanelUI/PaneDivider.h"
#include "TavloPanelUI/Preview/PreviewPane.h"

#include "QueueTesting.h"
#include "TavloPanelUI/PanelControllerTesting.h"

#include "DomainFakes/SampleSummaries.h"
#include "Platform/Text/Locale.h"
#include "Platform/UI/Input/CursorStack.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Input/EventRouter.h"
#include "Platform/UI/Text/FixedAdvanceMeasurer.h"
#include "Platform/UI/Layout/LayoutDump.h"
#include "Platform/UI/ViewTree.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloPanelUI/Organization/OrganizationUIState.h"
#include "TavloPanelUI/Overlays/OverlayLayer.h"
#include "TavloPanelUI/Palette/PaletteView.h"
#include "TavloPanelUI/PaneFocus.h"
#include "TavloPanelUI/Controller/PanelController.h"
#include "TavloSettings/Preferences.h"

#include <gtest/gtest.h>

#include <functional>

namespace tavlo {
namespace {

using testing::clip;
using testing::summary;

// One fixed locale serves the tree's environment and the direct calls to metaLine, so the texts
// the tests compare do not depend on the machine's own settings.
const Locale paneEnglish("en_US");

// Matches the tag with its brackets, so asking for "snippet.body" is not answered by a longer tag
// that merely contains those letters.
bool holds(const ui::LayoutDump& dump, const std::string& tag)
{
    return dump.text().find("[" + tag + "]") != std::string::npos;
}

// Counts calls and ignores the shape. A test compares the two totals, so an unbalanced push or pop
// shows up as a difference between them.
class RecordingCursorStack final : public ui::CursorStack {
public:
    void push(Shape) override { ++pushes; }
    void pop() override { ++pops; }
    int pushes = 0;
    int pops = 0;
};

// Each test writes the model and controller state first and then calls show, which builds a tree
// over that state. The controller is made in the constructor, so it exists before a test body or a
// derived fixture touches it.
class PreviewPaneTest : public testing::PanelControllerTest {
protected:
    PreviewPaneTest() { controller = make(); }

    // Builds a new tree for the view and returns a snapshot of its layout. The tree itself stays
    // in the member, so a test can aim an event router at it afterwards, and an earlier dump
    // remains readable after a later call.
    ui::LayoutDump show(ui::View view, ui::Size size = {480, 600})
    {
        // Emplacing destroys the tree of an earlier call, so a router has to be made after the
        // latest show and must not be kept across the next one.
        tree.emplace(std::move(view), main, measurer,
                     ui::EnvironmentValues().with(ui::env::locale, paneEnglish).with(ui::env::cursorStack, cursors));
        // Queued work runs before each layout, and a layout may queue more of it. Several rounds
        // let such follow-up changes reach the dump.
        for (int round = 0; round < 4; ++round) {
            main.runUntilIdle();
            tree->layout({size.width, size.height});
        }
        return tree->dump();
    }

    // Replaces the results and focuses the first clip, or clears the focus when the list is empty.
    // The selection is left as it was, so a test that needs another one calls select as well.
    void list(std::vector<ClipSummary> clips)
    {
        panel().results.set(clips);
        panel().focused.set(clips.empty() ? std::nullopt : std::optional(clips.front().id));
    }

    // Membership and order are held apart: the first call says which clips are selected, the
    // second in what sequence. The order is written last so that the given sequence is what
    // stands. Ids missing from the results are accepted, which the summary test relies on.
    void select(std::vector<ClipID> order)
    {
        panel().setSelection({order.begin(), order.end()});
        panel().selectionOrder.set(order);
    }

    // Fills in just what the meta line tests need: the summary, the window title and a capture
    // time equal to the clip's creation time. Passing nullopt as the window gives a provenance
    // without a title.
    ClipDetail detailOf(const ClipSummary& clip, std::optional<std::string> window)
    {
        return ClipDetail{.summary = clip,
                          .note = std::nullopt,
                          .facets = {},
                          .provenance = Provenance{.windowTitle = std::move(window), .capturedAt = clip.createdAt},
                          .history = {},
                          .representations = {},
                          .fileReferences = {},
                          .recognizedText = std::nullopt,
                          .tags = {},
                          .pinboards = {},
                          .formattedText = std::nullopt,
                          .pasteCount = 0,
                          .parts = {}};
    }

    // Members are destroyed in reverse order, so the tree goes before the measurer and the cursor
    // stack it was given. Keep it declared after both.
    const ui::FixedAdvanceMeasurer measurer;
    std::shared_ptr<RecordingCursorStack> cursors = std::make_shared<RecordingCursorStack>();
    std::optional<ui::ViewTree> tree;
};

// Each case writes the editor, the Lift and the selection anew, so none inherits a value from the
// one before. The list is set once, which leaves clip 1 focused throughout the loop.
TEST_F(PreviewPaneTest, TheEditorBeatsTheLiftWhichBeatsTheSummary)
{
    using P = PreviewPane::Presentation;
    list({summary(1, "one"), summary(2, "two")});
    struct Case {
        const char* name;
        bool editor;
        bool lift;
        std::vector<ClipID> selected;
        P presentation;
    };
    // The cases peel off one layer at a time. With both clips selected, the winner goes from
    // editor to Lift to summary as the flags drop. Selecting clip 2 alone while clip 1 has the
    // focus still gives the clip presentation, because a summary takes at least two.
    for (const Case& c : {Case{"editor over a Lift and two clips", true, true, {clip(1), clip(2)}, P::snippetEditor},
                          Case{"Lift over two clips", false, true, {clip(1), clip(2)}, P::lift},
                          Case{"two clips", false, false, {clip(1), clip(2)}, P::selectionSummary},
                          Case{"one selected clip is never a summary", false, false, {clip(2)}, P::clip},
                          Case{"the focused clip alone", false, false, {}, P::clip}}) {
        controller->organization->snippetEditor.set(
            c.editor ? std::optional(Snippet{
                .id = SnippetID(testing::numberedUUID(5)), .title = "Sig", .body = "Regards", .useCount = 0, .modifiedAt = Timestamp(0)})
                     : std::nullopt);
        c.lift ? panel().openLift(PanelLift{PanelLift::Case::preview, clip(1)}) : panel().closeLift();
        select(c.selected);
        // The presentation is worked out from the controller's current state, so no tree has to be
        // built or settled here.
        EXPECT_EQ(PreviewPane::presentation(*controller), c.presentation) << c.name;
    }
    // With the editor, Lift and selection cleared and the list emptied, there is no focused clip
    // to fall back on either, and the empty presentation remains.
    controller->organization->snippetEditor.set(std::nullopt);
    panel().closeLift();
    select({});
    list({});
    EXPECT_EQ(PreviewPane::presentation(*controller), P::empty);
}

// The width limit, the size setting and the on/off setting can each hide the pane, and a Lift or
// the snippet editor overrides them together.
TEST_F(PreviewPaneTest, ThePaneShowsWhateverTheSettingsWhileItHostsALiftOrTheSnippetEditor)
{
    struct Case {
        const char* name;
        double total;
        bool paneOn;
        PaletteSize size;
        bool lift;
        bool editor;
        bool shows;
    };
    // The first two cases differ by one point, which pins the limit at 660. The next two are wide
    // enough at 1000 and fail for a single reason each. The last two have every reason to hide,
    // being 600 wide, compact and switched off, and still show the pane.
    for (const Case& c : {Case{"one point too narrow", 659, true, PaletteSize::regular, false, false, false},
                          Case{"wide enough", 660, true, PaletteSize::regular, false, false, true},
                          Case{"compact", 1000, true, PaletteSize::compact, false, false, false},
                          Case{"switched off", 1000, false, PaletteSize::regular, false, false, false},
                          Case{"a Lift in a narrow compact palette", 600, false, PaletteSize::compact, true, false, true},
                          Case{"the snippet editor in a narrow compact palette", 600, false, PaletteSize::compact, false, true, true}}) {
        app->preferences->palettePreviewPane.set(c.paneOn);
        app->preferences->paletteSize.set(c.size);
        c.lift ? panel().openLift(PanelLift{PanelLift::Case::preview, clip(1)}) : panel().closeLift();
        controller->organization->snippetEditor.set(
            c.editor ? std::optional(Snippet{
                .id = SnippetID(testing::numberedUUID(5)), .title = "Sig", .body = "Regards", .useCount = 0, .modifiedAt = Timestamp(0)})
                     : std::nullopt);
        EXPECT_EQ(PaletteView::showsPane(*controller, c.total), c.shows) << c.name;
    }
}

// No clip is listed, so the snippet named as the best match is what the pane has to show. Opening
// the editor on the same snippet then replaces the preview.
TEST_F(PreviewPaneTest, ThePaneHostsTheSnippetEditorAndPreviewsTheFocusedSnippet)
{
    const Snippet greeting{.id = SnippetID(testing::numberedUUID(5)),
                           .title = "Greeting",
                           .body = "Hello {input:Name}",
                           .useCount = 0,
                           .modifiedAt = Timestamp(0)};
    // The snippet goes into the results as well as the best match, since the best match carries
    // just its id.
    panel().snippetResults.set({greeting});
    panel().bestMatch.set(BestMatch{greeting.id});
    const ui::LayoutDump preview = show(ui::View(PreviewPane{controller}));
    ASSERT_TRUE(holds(preview, "pane.snippet")) << preview.text();
    // Looks for the literal word before the placeholder, so the check does not depend on how
    // {input:Name} is drawn.
    EXPECT_NE(preview.text().find("Hello"), std::string::npos) << preview.text();

    controller->organization->snippetEditor.set(greeting);
    const ui::LayoutDump editing = show(ui::View(PreviewPane{controller}));
    EXPECT_TRUE(holds(editing, "snippet.body")) << "the editor's card, not a stand-in: " << editing.text();
    // The flag tells the two hosts apart: false is the palette, whose pane already holds the
    // editor, and true is the shelf, where the overlay has to show it.
    const ui::LayoutDump overlay = show(ui::View(OverlayLayer{controller, false}));
    EXPECT_FALSE(holds(overlay, "snippet.body")) << "the palette shows the editor once, in its pane";
    const ui::LayoutDump shelf = show(ui::View(OverlayLayer{controller, true}));
    EXPECT_TRUE(holds(shelf, "snippet.body")) << "the shelf has no pane";
}

// The model focuses clip 1 and offers Markdown; the pane is put on clip 2 and offers Quote. Each
// of those shapes is in one list alone, so the two checks tell which list the chips were built
// from. Original is in both and would prove nothing.
TEST_F(PreviewPaneTest, ThePaneShapeChipsFollowThePaneNotTheModel)
{
    list({summary(1, "one"), summary(2, "two")});
    panel().availableShapes.set({PasteShape::original, PasteShape::plainText, PasteShape::markdown});
    main.runUntilIdle(); // the controller has synced the pane to the listing's focus
    // Written after the queue has been drained, because a sync still waiting there could replace
    // this value before the pane is drawn.
    controller->paneFocus.set(PaneFocus{.clip = clip(2), .shapes = {PasteShape::original, PasteShape::quote}, .shape = PasteShape::quote});
    const ui::LayoutDump dump = show(ui::View(PreviewPane{controller}));
    EXPECT_TRUE(holds(dump, "shape.Quote")) << dump.text();
    EXPECT_FALSE(holds(dump, "shape.Markdown")) << "the model's shapes are those of the focus the pane has not caught up with";
}

// A rich-text clip offers seven shapes, more than a narrow pane holds: the chips scroll inside the
// pane, and the pane and its buttons stay within the width they were given.
TEST_F(PreviewPaneTest, ManyShapesScrollInsideANarrowPaneRatherThanWidenIt)
{
    list({summary(1, "one")});
    main.runUntilIdle();
    controller->paneFocus.set(PaneFocus{.clip = clip(1),
                                        .shapes = {PasteShape::original, PasteShape::plainText, PasteShape::markdown, PasteShape::html,
                                                   PasteShape::codeBlock, PasteShape::quote, PasteShape::file},
                                        .shape = PasteShape::original});
    constexpr double width = 300;
    // Leading alignment keeps the pane's left edge at 0, so maxX can be compared with the width
    // directly. Centred content 340 wide would stick out by 20 on each side and hide half of its
    // excess.
    const ui::LayoutDump dump =
        show(ui::View(PreviewPane{controller}).frame(ui::FixedFrame{.width = width, .alignment = ui::Alignment::topLeading}), {width, 600});
    EXPECT_LE(dump.find("shape.row").frame.maxX(), width) << dump.text();
    EXPECT_LE(dump.find("pane.info").frame.maxX(), width) << "the buttons after the chips stay in the pane";
}

// Three clips are selected in the order 2, 3, 1, but just two are listed, so the summary has to
// say 2 and put "two" before "one", the reverse of the list's own order.
TEST_F(PreviewPaneTest, TheSummaryCountsAndNumbersOnlyTheListedClipsInSelectionOrder)
{
    list({summary(1, "one"), summary(2, "two")});
    select({clip(2), clip(3), clip(1)}); // clip 3 has left the results
    const ui::LayoutDump dump = show(ui::View(PreviewPane{controller}));
    const std::string text = dump.text();
    // The quotes belong to the dump's text, so "12 selected" would not pass for "2 selected".
    EXPECT_NE(text.find("\"2 selected\""), std::string::npos) << text;
    const std::size_t two = text.find("\"two\"");
    const std::size_t one = text.find("\"one\"");
    // Both texts must be found before their places are compared: npos is the largest value, so a
    // missing "one" would otherwise satisfy the order check.
    ASSERT_NE(two, std::string::npos);
    ASSERT_NE(one, std::string::npos);
    EXPECT_LT(two, one);
    EXPECT_NE(text.find("\"Will paste joined by"), std::string::npos);
}

// Ctrl+A with nothing typed selects every listed clip at once, and the pane's summary counts the
// same clips the selection holds.
TEST_F(PreviewPaneTest, SelectAllWithNothingTypedIsWhatTheSummaryCounts)
{
    std::vector<ClipSummary> clips;
    for (std::uint32_t number = 1; number <= 81; ++number)
        clips.push_back(summary(number, "clip " + std::to_string(number)));
    list(clips);
    main.runUntilIdle();
    controller->perform(PanelCommand::Case::selectAll);
    main.runUntilIdle();
    // Checked before the pane is drawn, so a failure here points to the command and one further
    // down to the summary.
    EXPECT_EQ(panel().selection.get().size(), 81u);
    const ui::LayoutDump dump = show(ui::View(PreviewPane{controller}));
    EXPECT_NE(dump.text().find("\"81 selected\""), std::string::npos) << dump.text().substr(0, 4000);
}

// The line is built by a static function that accepts a null detail, in which case there is no
// window title to quote.
TEST_F(PreviewPaneTest, TheMetaLineQuotesTheWindowAndCountsCopies)
{
    ClipSummary once = summary(1, "one");
    EXPECT_EQ(PreviewPane::metaLine(*controller, once, nullptr, paneEnglish).find("\u00D7"), std::string::npos);
    ClipSummary four = once;
    four.copyCount = 4;
    const std::string counted = PreviewPane::metaLine(*controller, four, nullptr, paneEnglish);
    // Compares the end of the line by bytes. The suffix is seven bytes long in UTF-8, since the
    // dot and the multiplication sign take two each.
    EXPECT_EQ(counted.substr(counted.size() - std::string(" \u00B7 \u00D74").size()), " \u00B7 \u00D74") << counted;

    const ClipDetail detail = detailOf(once, "Report");
    const std::string titled = PreviewPane::metaLine(*controller, once, &detail, paneEnglish);
    // The separators on both sides are part of the search, so the title must have something after
    // it; a position above 0 then shows that something also comes before it.
    const std::size_t quoted = titled.find(" \u00B7 \u201CReport\u201D \u00B7 ");
    EXPECT_NE(quoted, std::string::npos) << titled;
    EXPECT_GT(quoted, 0U) << "the source comes first";
}

// The footer and the info button are two ways to the same Lift, so both cases expect info.
TEST_F(PreviewPaneTest, TheButtonsAndTheFooterSendTheirCommands)
{
    list({summary(1, "one")});
    struct Case {
        const char* tag;
        PanelLift::Case lift;
    };
    for (const Case& c : {Case{"pane.preview", PanelLift::Case::preview}, Case{"pane.edit", PanelLift::Case::edit},
                          Case{"pane.info", PanelLift::Case::info}, Case{"pane.footer", PanelLift::Case::info}}) {
        // An open Lift would take over the pane and hide the buttons, and one left from the
        // previous case could pass for the result of this click.
        panel().closeLift();
        const ui::LayoutDump dump = show(ui::View(PreviewPane{controller}));
        ui::EventRouter router(*tree);
        const ui::Point point = testing::centre(dump.find(c.tag).frame);
        router.pointerPressed(point, 1, {});
        router.pointerReleased(point, {});
        main.runUntilIdle();
        ASSERT_TRUE(panel().lift.get().has_value()) << c.tag;
        EXPECT_EQ(panel().lift.get()->liftCase, c.lift) << c.tag;
    }
}

// Stands in for the row that owns the divider: the divider reads and writes the live list width
// through two callbacks. An empty value means that no drag is setting the width.
class PaneDividerTest : public PreviewPaneTest {
protected:
    ui::View divider(double total, double listWidth)
    {
        return ui::View(
            PaneDivider{controller, total, listWidth, {[this] { return live; }, [this](std::optional<double> width) { live = width; }}});
    }

    // Drags the divider's hit area by each offset in turn, then releases it.
    void drag(double total, double listWidth, std::vector<double> offsets)
    {
        const ui::LayoutDump dump = show(divider(total, listWidth), {1, 200});
        ui::EventRouter router(*tree);
        const ui::Point start = testing::centre(dump.find("panel.paneDivider").frame);
        router.pointerPressed(start, 1, {});
        for (double offset : offsets) {
            router.pointerMoved({start.x + offset, start.y});
            // Records what the divider reported after each move; -1 marks a move that left no live
            // width.
            liveWidths.push_back(live.value_or(-1));
        }
        router.pointerReleased({start.x + offsets.back(), start.y}, {});
        main.runUntilIdle();
    }

    std::optional<double> live;
    std::vector<double> liveWidths;
};

// The live value is the list's width and the stored one the pane's. With the one-point divider
// they add up to the total: 639 + 1 + 360 = 1000.
TEST_F(PaneDividerTest, DragsResizeTheListLiveAndStoreThePaneWidthOnce)
{
    struct Case {
        const char* name;
        double total;
        double list;
        std::vector<double> offsets;
        double live;
        std::int64_t stored;
    };
    // Going right, 600 + 200 would be 800, but the pane keeps 360, so the list stops at 639. Going
    // left, 600 - 900 stops at the list's minimum of 300. In the 500 row both minimums cannot fit,
    // and the list's wins: 300 stays and the pane gets 199.
    for (const Case& c : {Case{"a drag to the right", 1'000, 600, {200}, 639, 360}, Case{"far to the left", 1'000, 600, {-900}, 300, 699},
                          Case{"a narrow row", 500, 300, {100}, 300, 199}, Case{"back to where it began", 1'000, 500, {80, 0}, 500, 499}}) {
        // Seeds a width that no case expects, so a drag that stored nothing would be noticed.
        app->preferences->palettePaneWidth.set(7);
        liveWidths.clear();
        drag(c.total, c.list, c.offsets);
        EXPECT_EQ(liveWidths.back(), c.live) << c.name;
        EXPECT_EQ(app->preferences->palettePaneWidth.get(), c.stored) << c.name;
        EXPECT_EQ(live, std::nullopt) << c.name << ": the live width is cleared at the end";
    }
}

// The router takes the click count from its caller, so a double click is a full first click
// followed by a press with count 2. A stored width of 0 stands for automatic.
TEST_F(PaneDividerTest, ADoubleClickReturnsToTheAutomaticWidth)
{
    app->preferences->palettePaneWidth.set(420);
    const ui::LayoutDump dump = show(divider(1'000, 600), {1, 200});
    ui::EventRouter router(*tree);
    const ui::Point point = testing::centre(dump.find("panel.paneDivider").frame);
    router.pointerPressed(point, 1, {});
    router.pointerReleased(point, {});
    router.pointerPressed(point, 2, {});
    router.pointerReleased(point, {});
    main.runUntilIdle();
    EXPECT_EQ(app->preferences->palettePaneWidth.get(), 0);
}

// Two ways to end a hover are covered: the pointer leaving, and the divider being removed under
// it. The counts add up over the test, hence 2 and 2 at the end.
TEST_F(PaneDividerTest, TheResizeCursorIsPushedOnceAndPoppedOnce)
{
    const ui::LayoutDump dump = show(divider(1'000, 600), {1, 200});
    ui::EventRouter router(*tree);
    const ui::Point point = testing::centre(dump.find("panel.paneDivider").frame);
    router.pointerMoved(point);
    // A second move inside the hit area must not push again, or a single pop would leave the
    // resize cursor in place.
    router.pointerMoved({point.x, point.y + 10});
    main.runUntilIdle();
    EXPECT_EQ(cursors->pushes, 1);
    router.pointerLeft();
    main.runUntilIdle();
    EXPECT_EQ(cursors->pops, 1);

    router.pointerMoved(point);
    main.runUntilIdle();
    // Replaces the content while the pointer still rests on the divider. No leave event comes from
    // the router, so the pop has to follow from the removal itself.
    tree->setRoot(ui::View());
    main.runUntilIdle();
    tree->layout({1, 200});
    main.runUntilIdle();
    EXPECT_EQ(cursors->pushes, 2);
    EXPECT_EQ(cursors->pops, 2) << "removed while hovered";
}

} // namespace
} // namespace tavlo
