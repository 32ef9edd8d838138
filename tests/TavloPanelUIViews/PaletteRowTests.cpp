// The palette's clip row over the design-time model: fading and countdown near expiry, dot
// colours, the three dots of five boards with every name in the tooltip, a masked row under the
// pointer, compact rows, inline renaming, clicks and hover buttons under real Qt events, the spoken
// row, and rows left alone when other clips change or a letter is typed.
#include "TavloPanelUI/Palette/PaletteRow.h"

#include "TavloPanelUI/PanelControllerTesting.h"

#include "DomainFakes/SampleSummaries.h"
#include "Platform/Text/Locale.h"
#include "Platform/UI/Accessibility/AccessibilityElement.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Text/FixedAdvanceMeasurer.h"
#include "Platform/UI/Layout/LayoutDump.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/ViewTree.h"
#include "TavloAppCore/OrganizationModel.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloAppCore/QueueModel.h"
#include "TavloDomain/Pinboard.h"
#include "TavloPanelUI/Controller/PanelController.h"
#include "TavloSettings/Preferences.h"
#include "UITestSupport/WidgetHarness.h"

#include <QApplication>
#include <QHelpEvent>
#include <QToolTip>

#include <gtest/gtest.h>

#include <array>

namespace tavlo {
namespace {

using testing::clip;
using testing::summary;

Pinboard coloured(std::uint32_t number, std::string name, std::optional<std::string> token)
{
    Pinboard board = testing::namedBoard(number, std::move(name));
    board.colorToken = std::move(token);
    return board;
}

TEST(PaletteRowTest, FadingAndCountdownNearExpiry)
{
    struct Case {
        std::optional<std::int64_t> seconds;
        double opacity;
        std::optional<std::string> countdown;
    };
    // Below a minute the opacity is 0.7 + 0.3 * seconds / 60, so 30 gives 0.85, 0 gives 0.7 and 60
    // is back at 1. The countdown shows below an hour: 3599 is 59:59, 3600 shows none. No expiry
    // at all means full opacity and no text.
    for (const Case& c : {Case{30, 0.85, "0:30"}, Case{0, 0.7, "0:00"}, Case{59, 0.7 + 0.3 * 59 / 60, "0:59"}, Case{60, 1, "1:00"},
                          Case{3599, 1, "59:59"}, Case{3600, 1, std::nullopt}, Case{std::nullopt, 1, std::nullopt}}) {
        EXPECT_DOUBLE_EQ(PaletteRow::expiryOpacity(c.seconds), c.opacity) << c.seconds.value_or(-1);
        EXPECT_EQ(PaletteRow::countdown(c.seconds), c.countdown) << c.seconds.value_or(-1);
    }
}

// The palette row, counting the evaluations its equality lets through.
struct CountingRow {
    PaletteRow row;
    // Owned by the test; a pointer, since body() is const and the view may be copied. The counter
    // has to outlive the tree.
    int* evaluations;

    ui::View body(ui::Context&) const
    {
        ++*evaluations;
        return row;
    }
    // Leaves the counter out, so this view is evaluated again just when the row itself compares
    // unequal.
    bool operator==(const CountingRow& other) const { return row == other.row; }
};

// The cell as the list builds it, around the counting row; `cellEvaluations` counts its own.
struct CountedCell {
    std::shared_ptr<PanelController> controller;
    ClipSummary clip;
    int* evaluations;
    // Null in tests that count the rows alone.
    int* cellEvaluations = nullptr;

    ui::View body(ui::Context& context) const
    {
        if (cellEvaluations)
            ++*cellEvaluations;
        // Subscribes the cell to the inputs of the state that rowState() builds. A signal from one
        // of them evaluates the cell again, and the new state is then compared through
        // CountingRow, so an input that leaves the state equal costs a cell evaluation but no row
        // evaluation.
        controller->observeCellStateInputs(context, clip.id);
        return CountingRow{PaletteRow{controller, clip, PaletteRowCell::rowState(*controller, clip), false}, evaluations};
    }
    bool operator==(const CountedCell&) const = default;
};

class PaletteRowViewTest : public testing::PanelControllerTest {
protected:
    PaletteRowViewTest()
    {
        controller = make();
        // Clips 1, 2 and 3 in this order: ranges and badge numbers in the tests go by it.
        panel().results.set({summary(1, "alpha"), summary(2, "beta"), summary(3, "gamma")});
        main.runUntilIdle();
    }

    // The state is passed in as given, not read from the controller, so a test can show a state
    // without bringing the panel into it.
    ui::View row(const ClipSummary& clip, ClipCellState state, bool compact = false) const
    {
        return PaletteRow{controller, clip, state, compact};
    }

    ui::LayoutDump layOut(ui::View view)
    {
        // The tree stays in the member after the return, so a test can also ask it for
        // accessibility; the next call replaces it.
        tree.emplace(std::move(view), main, measurer, ui::EnvironmentValues().with(ui::env::locale, Locale("en_US")));
        for (int round = 0; round < 3; ++round) {
            main.runUntilIdle();
            tree->layout({600, 44});
        }
        return tree->dump();
    }

    std::unique_ptr<testing::WidgetHarness> harnessOf(ui::View view)
    {
        // A real widget in place of a bare tree, for tests that send pointer and help events. At
        // 600 by 44 the point {300, 22} used below is its middle.
        auto harness = std::make_unique<testing::WidgetHarness>(std::move(view), ui::Size{600, 44},
                                                                ui::EnvironmentValues().with(ui::env::locale, Locale("en_US")));
        main.runUntilIdle();
        return harness;
    }

    // Declared before the tree, which is built with it and so is destroyed first.
    const ui::FixedAdvanceMeasurer measurer;
    std::optional<ui::ViewTree> tree;
};

TEST_F(PaletteRowViewTest, FiveBoardsShowThreeDotsAndTheTooltipNamesAllFive)
{
    ClipCellState state;
    for (std::uint32_t number = 1; number <= 5; ++number)
        state.boards.push_back(coloured(number, "Board " + std::to_string(number), "blue"));
    auto harness = harnessOf(row(summary(1, "alpha"), state));
    const ui::LayoutDump dump = harness->dump();
    const ui::LayoutDump::Node& dots = dump.find("palette.row.boards");
    EXPECT_EQ(dots.children.size(), 3U) << dump.text();
    // The middle of the dots in the widget's own coordinates; the help event needs the same point
    // in screen coordinates too.
    const QPoint point(static_cast<int>(dots.frame.minX() + dots.frame.width() / 2),
                       static_cast<int>(dots.frame.minY() + dots.frame.height() / 2));
    QHelpEvent event(QEvent::ToolTip, point, harness->widget().mapToGlobal(point));
    // sendEvent() delivers before it returns and does not take the event over, so the event may
    // live on the stack and the tooltip text can be read at once.
    QApplication::sendEvent(&harness->widget(), &event);
    EXPECT_EQ(QToolTip::text().toStdString(), "Board 1, Board 2, Board 3, Board 4, and Board 5");
}

TEST_F(PaletteRowViewTest, UnderThePointerAPlainRowOffersItsButtonsAndAMaskedOneItsBadges)
{
    ClipSummary secret = summary(2, "hunter2");
    secret.sensitivity = Sensitivity::sensitive;
    secret.isPinned = true;
    struct Case {
        ClipSummary clip;
        bool buttons;
    };
    // The masked clip is sensitive and pinned; its title must stay out of the dump even with the
    // pointer on the row, when a plain row offers its buttons.
    for (const Case& c : {Case{summary(1, "alpha"), true}, Case{secret, false}}) {
        auto harness = harnessOf(row(c.clip, {}));
        harness->move({300, 22});
        const std::string dump = harness->dump().text();
        // The brackets close the tag, so that no longer tag with the same start can match.
        EXPECT_EQ(dump.find("[palette.row.button.eye]") != std::string::npos, c.buttons) << dump;
        if (!c.buttons) {
            EXPECT_EQ(dump.find("hunter2"), std::string::npos) << "masked";
            EXPECT_NE(dump.find("content hidden"), std::string::npos) << dump;
        }
    }
}

TEST_F(PaletteRowViewTest, ACompactRowShowsOneLineWithoutIconOrSuffixes)
{
    ClipSummary edited = summary(1, "alpha");
    edited.isEdited = true;
    for (const bool compact : {false, true}) {
        // The layout offers 44 points in both cases, so the 32 of a compact row is the row's own
        // height.
        const ui::LayoutDump dump = layOut(ui::View(row(edited, {}, compact)));
        EXPECT_EQ(dump.find("palette.row." + clip(1).uuid().uuidString()).frame.height(), compact ? 32 : 44);
        EXPECT_EQ(dump.text().find("edited") != std::string::npos, !compact) << dump.text();
    }
}

TEST_F(PaletteRowViewTest, AJustArrivedClipShowsItsDotInAStandardRowOnly)
{
    ClipCellState arrived;
    arrived.arrived = true;
    struct Case {
        ClipCellState state;
        bool compact;
        bool dot;
    };
    // Compact wins over arrival: the second case has the flag set and still shows no dot.
    for (const Case& c : {Case{arrived, false, true}, Case{arrived, true, false}, Case{{}, false, false}}) {
        SCOPED_TRACE(::testing::Message() << "compact " << c.compact << ", arrived " << c.state.arrived);
        const ui::LayoutDump dump = layOut(ui::View(row(summary(1, "alpha"), c.state, c.compact)));
        EXPECT_EQ(dump.text().find("[palette.row.arrival]") != std::string::npos, c.dot) << dump.text();
    }
}

TEST_F(PaletteRowViewTest, RenamingReplacesTheTitleAndMetadataWithAField)
{
    ClipCellState state;
    state.isRenaming = true;
    const std::string dump = layOut(ui::View(row(summary(1, "alpha"), state))).text();
    EXPECT_NE(dump.find("[palette.rename]"), std::string::npos) << dump;
    // The word stands in the metadata line, so its absence shows that the line is gone while
    // renaming.
    EXPECT_EQ(dump.find("characters"), std::string::npos) << "no metadata line: " << dump;
}

TEST_F(PaletteRowViewTest, HintsAndTheSpokenRow)
{
    ClipCellState state;
    // The position serves twice: as the badge Ctrl+2 while hints are visible, and as the spoken
    // label Clip 2 either way.
    state.position = 2;
    state.hintSymbol = "Ctrl";
    state.isFocused = true;
    state.destinationName = "Notes";
    for (const bool hints : {true, false}) {
        state.hintsVisible = hints;
        const ui::LayoutDump dump = layOut(ui::View(row(summary(1, "alpha"), state)));
        EXPECT_EQ(dump.text().find("Ctrl+2") != std::string::npos, hints);
        const ui::AccessibilityElement root = tree->accessibility();
        // The row is one element to a screen reader, with nothing beside it; layOut() has left the
        // tree in the member.
        ASSERT_EQ(root.children.size(), 1U) << root.text();
        const ui::AccessibilityElement& element = root.children.front();
        EXPECT_EQ(element.hint, "Enter to paste into Notes. Shift+Enter for plain text. Actions available.");
        EXPECT_TRUE(element.traits.contains(ui::AccessibilityTraits::selected));
        EXPECT_EQ(element.inputLabels, std::vector<std::string>{"Clip 2"}) << "kept with hints hidden";
    }
}

TEST_F(PaletteRowViewTest, ClicksReachTheClipChrome)
{
    auto harness = harnessOf(PaletteRowCell{controller, summary(2, "beta"), false});
    // Taken away first, so that the click has to give it back.
    controller->queryFocused.set(false);
    harness->click({300, 22});
    main.runUntilIdle();
    EXPECT_EQ(panel().focused.get(), clip(2));
    EXPECT_TRUE(controller->queryFocused.get()) << "the query field takes the keyboard back";

    // Focus on clip 1 sets the start: a Ctrl click on clip 2 adds it to that one. Below, from clip
    // 3, a Shift click on clip 2 selects the run between them, and clip 1 is no longer in it.
    panel().focusClip(clip(1));
    harness->click({300, 22}, Qt::ControlModifier);
    main.runUntilIdle();
    EXPECT_EQ(panel().selection.get(), (std::unordered_set<ClipID>{clip(1), clip(2)}));

    panel().focusClip(clip(3));
    harness->click({300, 22}, Qt::ShiftModifier);
    main.runUntilIdle();
    EXPECT_EQ(panel().selection.get(), (std::unordered_set<ClipID>{clip(2), clip(3)}));

    // Focus is put on a clip again, so that the empty focus afterwards comes from the double
    // click.
    panel().focusClip(clip(1));
    harness->doubleClick({300, 22});
    main.runUntilIdle();
    EXPECT_EQ(panel().focused.get(), std::nullopt) << "a double click pasted the clip, which closed the panel";
}

TEST_F(PaletteRowViewTest, AHoverButtonActsOnItsClipAloneNotOnAnEarlierSelection)
{
    panel().setSelection({clip(1), clip(3)});
    auto harness = harnessOf(PaletteRowCell{controller, summary(2, "beta"), false});
    // The buttons are there under the pointer alone, so the pointer moves in and the harness
    // settles before the button's frame is looked up.
    harness->move({300, 22});
    main.runUntilIdle();
    harness->settle();
    const ui::Rect actions = harness->dump().find("palette.row.button.ellipsis").frame;
    harness->click({actions.minX() + actions.width() / 2, actions.minY() + actions.height() / 2});
    main.runUntilIdle();
    EXPECT_EQ(panel().focused.get(), clip(2));
    EXPECT_LE(panel().selection.get().size(), 1U);
    EXPECT_TRUE(panel().overlay.get().has_value()) << "the Actions overlay opened for it";
}

TEST_F(PaletteRowViewTest, AChangeToAnotherClipRebuildsNoRow)
{
    int evaluations = 0;
    ui::ViewTree rows(CountedCell{controller, summary(2, "beta"), &evaluations}, main, measurer);
    const auto settle = [&] {
        main.runUntilIdle();
        rows.layout({600, 44});
    };
    settle();
    const std::string before = rows.dump().text();
    panel().focusClip(clip(1));
    // Each move gets its own settle, so that the cell meets them as separate changes.
    settle();
    panel().focusClip(clip(3));
    settle();
    EXPECT_EQ(evaluations, 1) << "the focus moved between other clips";
    EXPECT_EQ(rows.dump().text(), before);
    panel().focusClip(clip(2));
    settle();
    EXPECT_EQ(evaluations, 2) << "its own focus redraws it";
}

TEST_F(PaletteRowViewTest, ALetterTypedMarksTheTitleAnewWithoutEvaluatingTheRow)
{
    int evaluations = 0;
    ui::ViewTree typed(CountedCell{controller, summary(1, "alpha"), &evaluations}, main, measurer);
    const auto settle = [&](ui::ViewTree& tree) {
        main.runUntilIdle();
        tree.layout({600, 44});
    };
    settle(typed);
    // The queries grow, stop matching at alx, come back to a match and end empty, so marks are
    // added, removed and restored on the same row.
    for (const char* query : {"a", "al", "alx", "al", ""}) {
        SCOPED_TRACE(query);
        panel().queryText.set(query);
        settle(typed);
        int freshEvaluations = 0;
        // Built with the query already typed, so it shows what the kept row has to look like; its
        // evaluations go to a counter of their own.
        ui::ViewTree fresh(CountedCell{controller, summary(1, "alpha"), &freshEvaluations}, main, measurer);
        settle(fresh);
        EXPECT_EQ(typed.displayList().items, fresh.displayList().items) << "drawn as a row made for the query";
    }
    // One evaluation for the first build and none for the five queries.
    EXPECT_EQ(evaluations, 1);
}

TEST_F(PaletteRowViewTest, ADetailArrivingForOneClipEvaluatesNoOtherClipsCell)
{
    int rowEvaluations = 0;
    // One counter per cell, while both rows share rowEvaluations.
    std::array<int, 2> cells{};
    ui::ViewTree rows(ui::VStack(ui::VStackLayout{},
                                 {CountedCell{controller, summary(1, "alpha"), &rowEvaluations, &cells[0]},
                                  CountedCell{controller, summary(2, "beta"), &rowEvaluations, &cells[1]}}),
                      main, measurer);
    const auto settle = [&] {
        main.runUntilIdle();
        rows.layout({600, 88});
    };
    settle();
    const std::array<int, 2> before = cells;
    controller->details.store(clip(2), ClipDetail{.summary = summary(2, "beta"), .note = "noted"});
    settle();
    EXPECT_EQ(cells[0], before[0]) << "another clip's detail";
    EXPECT_EQ(cells[1], before[1] + 1) << "its own detail";
}

TEST_F(PaletteRowViewTest, ACellEvaluatesAgainWhenAnyInputOfItsStateSignals)
{
    int rowEvaluations = 0;
    int cellEvaluations = 0;
    ui::ViewTree rows(ui::View(CountedCell{controller, summary(1, "alpha"), &rowEvaluations, &cellEvaluations}), main, measurer);
    const auto settle = [&] {
        main.runUntilIdle();
        rows.layout({600, 44});
    };
    // The number badges shown, so that the visible clips and the results take part in the state too.
    controller->hintsVisible.set(true);
    settle();
    // Each input signals without changing, so only the signal can evaluate the cell again; the
    // model's values of one writer notify only a change, so those change, away from this row.
    const auto signal = [](auto& observable) { return [&observable] { observable.setNotifying(observable.get()); }; };
    PanelModel& model = panel();
    struct Input {
        const char* name;
        // The closures hold references to observables of the model, the controller and the app,
        // which outlive this test's table; each is run later, in the loop.
        std::function<void()> signal;
    };
    // An input added to observeCellStateInputs() is covered here only once it has a row of its
    // own. Each row has to signal once per call, as the loop expects one evaluation for it.
    const std::vector<Input> inputs{
        {"focused", signal(model.focused)},
        {"keepOpen", [&] { model.setKeepOpen(!model.keepOpen.get()); }},
        {"isKey", signal(model.isKey)},
        {"selection",
         [&] { model.setSelection(model.selection.get().empty() ? std::unordered_set{clip(2)} : std::unordered_set<ClipID>{}); }},
        {"selectionOrder", signal(model.selectionOrder)},
        {"bestMatch", signal(model.bestMatch)},
        {"pasteTarget", signal(model.pasteTarget)},
        {"isSecureInputActive", signal(model.isSecureInputActive)},
        {"results", signal(model.results)},
        {"queryText", signal(model.queryText)},
        {"tokens", signal(model.tokens)},
        {"activeShape", signal(model.activeShape)},
        {"hintsVisible", signal(controller->hintsVisible)},
        {"revealedTexts", signal(controller->revealedTexts)},
        {"pressRevealID", signal(controller->pressRevealID)},
        {"revealsSensitive", signal(controller->revealsSensitive)},
        {"shapePreviews", signal(controller->shapePreviews)},
        {"renaming", signal(controller->renaming)},
        {"dockedEdge", signal(controller->dockedEdge)},
        {"arrivals", signal(controller->arrivals)},
        {"visibleClipIDs", signal(controller->visibleClipIDs)},
        {"pinboards", signal(app->organization->pinboards)},
        {"queue", signal(app->queue->state)},
        {"quickPasteModifier",
         [&] {
             // Flips between two values, so the write is a change whatever the preference was.
             app->preferences->quickPasteModifier.modify([](QuickPasteModifier& held) {
                 held = held == QuickPasteModifier::command ? QuickPasteModifier::control : QuickPasteModifier::command;
             });
         }},
        {"pasteMode",
         [&] {
             app->preferences->pasteMode.modify([](PasteRequest::Mode& mode) {
                 mode = mode == PasteRequest::Mode::direct ? PasteRequest::Mode::copyOnly : PasteRequest::Mode::direct;
             });
         }},
    };
    for (const Input& input : inputs) {
        SCOPED_TRACE(input.name);
        // Read anew for each input, as the counter runs on. Exactly one more shows that the signal
        // got through and that nothing evaluated the cell twice.
        const int before = cellEvaluations;
        input.signal();
        settle();
        EXPECT_EQ(cellEvaluations, before + 1);
    }
}

// The visible clips and the results reach a cell only through its number badge: with no badges
// shown (no hints, no screen reader) a scroll or a page evaluates no built cell again.
TEST_F(PaletteRowViewTest, ScrollingAndPagesEvaluateNoCellWhileNoBadgeIsNumbered)
{
    int rowEvaluations = 0;
    int cellEvaluations = 0;
    ui::ViewTree rows(ui::View(CountedCell{controller, summary(2, "beta"), &rowEvaluations, &cellEvaluations}), main, measurer);
    const auto settle = [&] {
        main.runUntilIdle();
        rows.layout({600, 44});
    };
    settle();
    PanelModel& model = panel();
    const auto scrollAndPage = [&](std::vector<ClipID> visible) {
        controller->visibleClipIDs.set(std::move(visible));
        // Adds clip 4 in place and notifies. It goes to the end, so the order of clips 1 to 3
        // stays.
        model.results.editNotifying([](std::vector<ClipSummary>& shown) { shown.push_back(summary(4, "delta")); });
        settle();
    };
    const int before = cellEvaluations;
    scrollAndPage({clip(2), clip(3)});
    EXPECT_EQ(cellEvaluations, before) << "no badge depends on them";

    controller->hintsVisible.set(true);
    settle();
    const int shown = cellEvaluations;
    scrollAndPage({clip(3), clip(2)});
    // Two inputs changed, so the number of evaluations is left open.
    EXPECT_GT(cellEvaluations, shown) << "the badge numbers the visible clips";
    // Visible is {3, 2}, but the results run 1, 2, 3, so clip 2 is the first visible one and gets
    // 1; counting in the order reported would give 2.
    EXPECT_EQ(PaletteRowCell::rowState(*controller, summary(2, "beta")).position, 1) << "the first visible clip in result order";
}

} // namespace
} // namespace tavlo
