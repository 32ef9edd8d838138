// Dropping to reorder, under synthesized Qt drags on an offscreen view widget: the before-or-after
// rule at a row's and a card's middle in both directions and before measurement, the caret on
// the row's edge or beside the card, the caret moving between rows and a late exit leaving the
// next row's caret, recorded clips reordered, and snippet rows taking only snippet references.
#include "Platform/UI/DragDrop/DragContent.h"
#include "Platform/UI/DragDrop/QtDragMimeData.h"
#include "Platform/UI/Drawing/Shape.h"
#include "Platform/UI/Layout/Stack.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloAppCore/SnippetsModel.h"
#include "TavloPanelUI/Drag/ClipDragReference.h"
#include "TavloPanelUI/Drag/ClipReorderDrop.h"
#include "TavloPanelUI/PanelCommandTesting.h"
#include "TavloPanelUI/Drag/PanelDragState.h"
#include "TavloPanelUI/Drag/ReorderCaret.h"
#include "TavloPanelUI/Snippets/SnippetDragReference.h"
#include "TavloPanelUI/Snippets/SnippetReorderDrop.h"
#include "TavloSettings/Preferences.h"
#include "QueueTesting.h"
#include "UITestSupport/WidgetHarness.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>

namespace tavlo {
namespace {

using testing::clip;

// Checks reordering by drag from the bare before-or-after arithmetic up to whole drops. The
// fixture lays out three fixed-size cells whose drop modifiers face hand-built Qt events, so a
// pointer position can be checked by sums. An accepted move writes an insertion point into the
// controller's drag state; after settling, the caret shows up in the layout dump, and a drop
// clears the insertion again. Events go in Qt's order of enter, move, drop, and layout or model
// results are read after a settle. The last test leaves the widget out and checks how a snippet
// reference is encoded and loaded.
TEST(ReorderCaretTest, PastTheMiddleIsAfterMirroredRightToLeft)
{
    using Direction = ui::LayoutDirection;
    // The location is in the cell's own coordinates. The extent is the cell's height for a row and
    // its width for a card, with 0 standing for a cell not yet measured.
    struct Case {
        const char* name;
        ui::Point location;
        double extent;
        bool isHorizontal;
        Direction direction;
        bool after;
    };
    // The middle of 40 is 20: y 20 still counts as before and 20.5 as after. Right to left flips
    // the answer rather than the coordinate, so x 80 on a card of 160, exactly the middle, turns
    // from before into after. An extent of 0 puts the middle at 0, so a pointer at 1 is past it:
    // after from left to right, before from right to left.
    const Case cases[] = {
        {"row of 40, y 20", {5, 20}, 40, false, Direction::leftToRight, false},
        {"row of 40, y 20.5", {5, 20.5}, 40, false, Direction::leftToRight, true},
        {"row ignores direction", {5, 20.5}, 40, false, Direction::rightToLeft, true},
        {"card of 160, x 80", {80, 5}, 160, true, Direction::leftToRight, false},
        {"card of 160, x 81", {81, 5}, 160, true, Direction::leftToRight, true},
        {"right to left, x 80", {80, 5}, 160, true, Direction::rightToLeft, true},
        {"right to left, x 81", {81, 5}, 160, true, Direction::rightToLeft, false},
        {"unmeasured row", {0, 1}, 0, false, Direction::leftToRight, true},
        {"unmeasured card", {1, 0}, 0, true, Direction::leftToRight, true},
        {"unmeasured card right to left", {1, 0}, 0, true, Direction::rightToLeft, false},
    };
    for (const Case& test : cases)
        EXPECT_EQ(ReorderCaret::insertionAfter(test.location, test.extent, test.isHorizontal, test.direction), test.after) << test.name;
}

// Holds a panel in the state where clips may be reordered, and the helpers that build cells and
// send drags to them.
class ReorderDropTest : public testing::PanelCommandTest {
protected:
    ReorderDropTest()
    {
        openOver(numberedClips(3));
        // Reordering needs both settings: the pinned scope and its manual sort. A later test
        // switches the sort to show that the drop is then refused.
        panel().panelScope.set(PanelScope::pinned());
        app->preferences->pinnedSort.set(PinboardSort::manual);
    }

    // Rows of 300 × 40 (or cards of 160 × 100 side by side, 20 apart), one per clip.
    std::unique_ptr<testing::WidgetHarness> show(bool isHorizontal)
    {
        std::vector<ui::View> cells;
        for (const std::uint32_t number : {1u, 2u, 3u}) {
            // The fixed sizes give the numbers used below: rows start at y 0, 40 and 80, cards at
            // x 0, 180 and 360.
            const ui::View cell =
                ui::Rectangle().fill(ui::Color{.alpha = 1}).frame(isHorizontal ? ui::FixedFrame{160, 100} : ui::FixedFrame{300, 40});
            // Each cell carries its own drop target, bound to its clip, so the cell under the
            // pointer decides which clip the insertion names.
            cells.push_back(
                cell.modifier(ClipReorderDrop{controller, clip(number), isHorizontal, 0}).testTag("cell." + std::to_string(number)));
        }
        // Rows touch, so a move from y 35 to 45 passes straight from one to the next. Cards keep a
        // gap of 20, which is where their caret stands.
        const ui::View root = isHorizontal ? ui::View(ui::HStack(ui::HStackLayout{.spacing = 20}, std::move(cells)))
                                           : ui::View(ui::VStack(ui::VStackLayout{.spacing = 0}, std::move(cells)));
        // Filling the widget with top leading alignment puts the first cell at the origin, so
        // points in events equal points in the layout. Three cards take 160 × 3 + 20 × 2 = 520 of
        // the 600 wide widget.
        auto harness = std::make_unique<testing::WidgetHarness>(
            root.frame(ui::FrameLimits{.maxWidth = 10000, .maxHeight = 10000, .alignment = ui::Alignment::topLeading}), ui::Size{600, 200});
        // The cells have to be laid out before the first drag event looks for one under the
        // pointer.
        settle(*harness);
        return harness;
    }

    // Alternates between the widget's work and the main executor's, since either may queue more
    // for the other. The rounds are fixed at three, so work that keeps requeuing itself cannot
    // hang a test.
    void settle(testing::WidgetHarness& harness)
    {
        for (int round = 0; round < 3; ++round) {
            harness.settle();
            main.runUntilIdle();
        }
    }

    // Sends one move synchronously and answers whether it was accepted. The point is rounded to
    // whole pixels, so half-pixel positions cannot be tested this way.
    static bool moveTo(testing::WidgetHarness& harness, const QMimeData& mime, QPointF point)
    {
        QDragMoveEvent over(point.toPoint(), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&harness.widget(), &over);
        return over.isAccepted();
    }

    // Builds a payload with a single private type; the type name is what tells a clip drag from a
    // snippet drag.
    static std::shared_ptr<ui::DragContent> carrying(std::string_view type, std::string data)
    {
        auto content = std::make_shared<ui::DragContent>();
        content->setPrivate(std::string(type), std::move(data));
        return content;
    }
};

TEST_F(ReorderDropTest, TheCaretFollowsThePointerAndALateExitLeavesTheNextRowsCaret)
{
    const auto harness = show(false);
    // Starts the drag in the controller as well as in Qt: the mime data carries the reference,
    // while the drag state holds the clips that the drop must clear at the end.
    controller->beginClipDrag({clip(3)});
    const ui::QtDragMimeData mime(carrying(ClipDragReference::typeName, ClipDragReference{{clip(3)}}.encoded()));
    QDragEnterEvent enter(QPoint(100, 30), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&harness->widget(), &enter);
    EXPECT_TRUE(moveTo(*harness, mime, {100, 30}));
    // y 30 lies past row 1's middle at 20, hence after clip 1.
    EXPECT_EQ(controller->dragState->insertion.get(), (ReorderInsertion{clip(1), true}));
    settle(*harness);
    // Row 1 covers y 0 to 40 and is 300 wide, so the line must sit between 30 and 40 and end at
    // 300 − 6 = 294.
    const ui::Rect line = harness->dump().find("reorder.caret.line").frame;
    EXPECT_GT(line.minY(), 30) << "on the bottom edge of row 1";
    EXPECT_LE(line.maxY(), 40);
    EXPECT_EQ(line.maxX(), 294) << "inset 6 at the end";

    // The counter is declared before the subscription, so it outlives the callback that captures
    // it by reference. y 35 is still in the lower half and yields the same insertion, which must
    // not notify observers again.
    int writes = 0;
    Subscription watch = controller->dragState->insertion.observe([&](const auto&) { ++writes; });
    moveTo(*harness, mime, {120, 35});
    EXPECT_EQ(writes, 0) << "the same half writes nothing";

    // y 45 is 5 into row 2, above its middle, hence before clip 2. This is the same gap as after
    // clip 1 but a different value, so a row that is left may clear the insertion only while it is
    // still its own.
    moveTo(*harness, mime, {100, 45});
    EXPECT_EQ(controller->dragState->insertion.get(), (ReorderInsertion{clip(2), false})) << "row 1's exit left row 2's caret";

    QDropEvent drop(QPointF(100, 45), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&harness->widget(), &drop);
    EXPECT_TRUE(drop.isAccepted());
    EXPECT_EQ(controller->dragState->insertion.get(), std::nullopt);
    EXPECT_TRUE(controller->dragState->clips.get().empty()) << "the reorder ended the drag";
    // Lets work started by the drop finish while the widget still exists.
    settle(*harness);
}

TEST_F(ReorderDropTest, ACardsCaretStandsOutsideItsTrailingEdge)
{
    const auto harness = show(true);
    controller->beginClipDrag({clip(1)});
    const ui::QtDragMimeData mime(carrying(ClipDragReference::typeName, ClipDragReference{{clip(1)}}.encoded()));
    QDragEnterEvent enter(QPoint(150, 50), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&harness->widget(), &enter);
    // One point past the middle of 80. The card under the pointer is the dragged clip itself, and
    // it still gets an insertion.
    moveTo(*harness, mime, {81, 50});
    EXPECT_EQ(controller->dragState->insertion.get(), (ReorderInsertion{clip(1), true}));
    settle(*harness);
    const ui::Rect line = harness->dump().find("reorder.caret.line").frame;
    // The first card ends at 160 and the next begins at 180, so the line has to lie within the
    // first 6 points of the gap.
    EXPECT_GT(line.minX(), 160) << "in the gap after the card";
    EXPECT_LE(line.maxX(), 166);
}

TEST_F(ReorderDropTest, WhereNothingCanBeReorderedOrWithoutAReferenceTheDropIsRefused)
{
    const auto harness = show(false);
    // Plain text carries no clip reference, so it is refused even though scope and sort allow
    // reordering.
    QMimeData text;
    text.setText("plain");
    QDragEnterEvent enter(QPoint(100, 30), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&harness->widget(), &enter);
    EXPECT_FALSE(moveTo(*harness, text, {100, 30}));

    // Now the other way round: the payload is a proper clip reference, but a list sorted by date
    // has no manual order to change.
    app->preferences->pinnedSort.set(PinboardSort::dateAdded);
    const ui::QtDragMimeData mime(carrying(ClipDragReference::typeName, ClipDragReference{{clip(3)}}.encoded()));
    EXPECT_FALSE(moveTo(*harness, mime, {100, 30}));
    // A refused move must leave no insertion behind, or a caret would promise a drop that cannot
    // happen.
    EXPECT_EQ(controller->dragState->insertion.get(), std::nullopt);
}

TEST_F(ReorderDropTest, ASnippetRowTakesOnlySnippetReferencesAndMovesTheDroppedSnippetOnceLoaded)
{
    // The title is a single letter so that the final order can be read as one word; the number
    // gives each snippet its own id.
    const auto named = [](const char* name, std::uint32_t number) {
        return Snippet{.id = SnippetID(testing::numberedUUID(0x5000 + number)),
                       .title = name,
                       .body = name,
                       .useCount = 0,
                       .modifiedAt = Timestamp(0)};
    };
    const std::vector<Snippet> snippets{named("A", 1), named("B", 2), named("C", 3)};
    // The model that will be reordered and the results the panel shows start from the same list,
    // and both are in place before the rows are built.
    app->snippets = SnippetsModel::preview(snippets, SnippetsModel::Links{.panel = app->panel});
    panel().snippetResults.set(snippets);
    panel().panelScope.set(PanelScope::snippets());
    std::vector<ui::View> rows;
    for (const Snippet& snippet : snippets)
        rows.push_back(ui::Rectangle()
                           .fill(ui::Color{.alpha = 1})
                           .frame(ui::FixedFrame{300, 40})
                           .modifier(SnippetReorderDrop{controller, snippet.id, false}));
    testing::WidgetHarness harness(
        ui::VStack(ui::VStackLayout{.spacing = 0}, std::move(rows))
            .frame(ui::FrameLimits{.maxWidth = 10000, .maxHeight = 10000, .alignment = ui::Alignment::topLeading}),
        {600, 200});
    settle(harness);

    // A well-formed clip reference, so the refusal comes from its type and not from broken data.
    const ui::QtDragMimeData clips(carrying(ClipDragReference::typeName, ClipDragReference{{clip(1)}}.encoded()));
    QDragEnterEvent enterClips(QPoint(100, 10), Qt::CopyAction, &clips, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&harness.widget(), &enterClips);
    EXPECT_FALSE(moveTo(harness, clips, {100, 10})) << "clips are no snippet";

    const ui::QtDragMimeData dragged(carrying(SnippetDragReference::typeName, SnippetDragReference{snippets[0].id}.encoded()));
    // The third row covers y 80 to 120, so 110 is 30 into it and past its middle: after C.
    QDragEnterEvent enter(QPoint(100, 110), Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&harness.widget(), &enter);
    EXPECT_TRUE(moveTo(harness, dragged, {100, 110}));
    EXPECT_EQ(controller->dragState->snippetInsertion.get(), (SnippetReorderInsertion{snippets[2].id, true}));
    settle(harness);
    // The lookup is expected to throw when the tag is absent, so not throwing means that the caret
    // is shown.
    EXPECT_NO_THROW(harness.dump().find("reorder.caret.line"));
    QDropEvent drop(QPointF(100, 110), Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&harness.widget(), &drop);
    EXPECT_TRUE(drop.isAccepted());
    // The insertion is gone as soon as the drop returns, but the new order is read after settling,
    // because the dropped reference is loaded asynchronously.
    EXPECT_EQ(controller->dragState->snippetInsertion.get(), std::nullopt);
    settle(harness);
    std::string order;
    for (const Snippet& snippet : app->snippets->snippets.get())
        order += snippet.title;
    // A leaves the front and lands after C: A, B, C becomes B, C, A.
    EXPECT_EQ(order, "BCA");

    // A typed query shows search results, whose order is not the one a drop would change.
    panel().queryText.set("x");
    settle(harness);
    EXPECT_FALSE(moveTo(harness, dragged, {100, 10})) << "with a typed query rows take no snippet";
}

// Takes the string by value so that it lives in the coroutine's own frame, however late the task
// is awaited.
Task<std::optional<std::string>> handedOver(std::string data)
{
    co_return data;
}

TEST(SnippetDragReferenceTest, RoundTripsAndLoadsTheFirstProviderThatDecodes)
{
    const SnippetID snippet(testing::numberedUUID(7));
    const SnippetDragReference reference{snippet};
    EXPECT_EQ(SnippetDragReference::decoded(reference.encoded()), reference);
    // Pins the exact encoded text, so renaming a key or changing the nesting fails here.
    EXPECT_EQ(reference.encoded(), R"({"snippet":{"uuid":")" + snippet.uuid().uuidString() + R"("}})");
    // Malformed input has to decode to no value rather than throw, since a drop may bring any
    // data.
    for (const char* bad : {"", "[]", R"({"Snippet":{"uuid":"x"}})", R"({"snippet":{"uuid":"nope"}})"})
        EXPECT_EQ(SnippetDragReference::decoded(bad), std::nullopt) << bad;
    const ui::ItemProvider provider = reference.itemProvider();
    EXPECT_TRUE(provider.publicTypeNames().empty()) << "for this process only";
    // An empty clip list survives the round trip, and the order of clips counts in a comparison.
    EXPECT_EQ(ClipDragReference::decoded(ClipDragReference{{}}.encoded()), ClipDragReference{});
    EXPECT_NE((ClipDragReference{{clip(1), clip(2)}}), (ClipDragReference{{clip(2), clip(1)}}));

    int asked = 0;
    // Makes a provider whose loader counts its calls. The counter is captured by reference and the
    // data by copy, as the loader runs after this lambda has returned.
    const auto offering = [&asked](std::string_view type, std::string data) {
        ui::ItemProvider made;
        made.registerRepresentation(std::string(type), ui::ItemProvider::Visibility::ownProcess, [&asked, data] {
            ++asked;
            return handedOver(data);
        });
        return made;
    };
    // In order: a foreign type, the right type with undecodable content, and a real reference.
    // Loading has to pass the first two to reach the third.
    const std::vector<ui::ItemProvider> providers{offering("text/plain", "x"), offering(SnippetDragReference::typeName, "{}"),
                                                  reference.itemProvider()};
    EXPECT_EQ(syncWait(SnippetDragReference::load(providers)), snippet) << "past the one that does not decode";
    EXPECT_EQ(syncWait(SnippetDragReference::load({offering("text/plain", "x")})), std::nullopt);
    // The count covers both loads: the one call came from the undecodable provider, and the real
    // reference's own loader is not counted.
    EXPECT_EQ(asked, 1) << "the provider without the type was never asked";
}

} // namespace
} // namespace tavlo
