// The drop rail under synthesized Qt drags on an offscreen view widget: five targets in every
// scope at the palette's and the shelf's heights, the Merge title while one clip waits, the lit
// target following the drag (a late exit of Queue leaves Merge lit), drags without the clip
// reference refused, a reference the panel did not record reaching the controller once loaded, and
// the lit target grown to 1.06 once its animation ran on a virtual clock (not under reduce motion).
#include "Platform/UI/Animation/ContinuousFrameClock.h"
#include "Platform/UI/Drawing/DisplayList.h"
#include "Platform/UI/DragDrop/DragContent.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Text/FixedAdvanceMeasurer.h"
#include "Platform/UI/DragDrop/QtDragMimeData.h"
#include "Platform/UI/ViewTree.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloPanelUI/Drag/ClipDragReference.h"
#include "TavloPanelUI/Drag/DropRail.h"
#include "TavloPanelUI/Drag/DropRailButton.h"
#include "TavloPanelUI/Drag/DropRailDelegate.h"
#include "TavloPanelUI/PanelCommandTesting.h"
#include "TavloPanelUI/Drag/PanelDragState.h"
#include "QueueTesting.h"
#include "UITestSupport/WidgetHarness.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>

#include <algorithm>

namespace tavlo {
namespace {

using testing::centre;
using testing::clip;

// Offers the clips two ways: plain text, which other programs can read, and the encoded reference
// under the private type name. The reference is the entry the rail goes by; a drag that carries
// text alone is refused, as ATextDropIsRefusedEverywhere checks.
std::shared_ptr<ui::DragContent> clipDrag(std::vector<ClipID> clips)
{
    auto content = std::make_shared<ui::DragContent>();
    content->setPublic("text/plain;charset=utf-8", "text");
    content->setPrivate(std::string(ClipDragReference::typeName), ClipDragReference{std::move(clips)}.encoded());
    return content;
}

// The panel opens over four numbered clips before a test starts, and the tests host the rail
// themselves, so they can set the scope or the waiting clips before the view is first built.
class DropRailTest : public testing::PanelCommandTest {
protected:
    DropRailTest() { openOver(numberedClips(4)); }

    // Hosts a fresh rail and settles it, so the frames and texts in its dump are final when a test
    // reads them. The locale is fixed because the tests compare English titles. The caller owns
    // the harness and must keep it while it sends events to the widget.
    std::unique_ptr<testing::WidgetHarness> show(bool isShelf = false)
    {
        auto harness = std::make_unique<testing::WidgetHarness>(ui::View(DropRail{controller, isShelf}), ui::Size{700, 40},
                                                                ui::EnvironmentValues().with(ui::env::locale, english));
        settle(*harness);
        return harness;
    }

    // The widget and the main queue can give each other work: a layout may post a task, and a task
    // may change state that needs a new layout. Hence alternate rounds rather than one pass. The
    // loading of a dropped reference also runs here, so a test that checks the state before a load
    // must not call this first.
    void settle(testing::WidgetHarness& harness)
    {
        for (int round = 0; round < 3; ++round) {
            harness.settle();
            main.runUntilIdle();
        }
    }

    // Finds the target by its tag in a dump taken at the call, so the point follows the present
    // layout even when a longer Merge title has moved the other targets.
    ui::Point at(testing::WidgetHarness& harness, DropRailTarget target)
    {
        return centre(harness.dump().find("drop.rail." + std::string(rawValue(target))).frame);
    }

    // Delivers the event at once, without the event queue, and returns the accept flag the widget
    // left on it. For a drag move or a drop, accepted means the rail takes it. The event stays the
    // caller's, so its drop action can be read afterwards.
    static bool send(testing::WidgetHarness& harness, QEvent& event)
    {
        QApplication::sendEvent(&harness.widget(), &event);
        return event.isAccepted();
    }

    // Cuts the fraction off, so 52.5 becomes 52. The points come from the middle of a target,
    // where half a pixel cannot lead into its neighbour.
    static QPoint qt(ui::Point point) { return QPoint(static_cast<int>(point.x), static_cast<int>(point.y)); }

    const Locale english{"en_US"};
};

// Six rails are built, three scopes by two heights. Each must hold the five targets at the full
// height of its layout, with left edges that strictly increase.
TEST_F(DropRailTest, ShowsFiveTargetsInOrderAtThePalettesAndTheShelfsHeights)
{
    for (const PanelScope& scope : {PanelScope::history(), PanelScope::pinned(), PanelScope::snippets()}) {
        panel().panelScope.set(scope);
        for (const bool isShelf : {false, true}) {
            const auto harness = show(isShelf);
            const ui::LayoutDump dump = harness->dump();
            // Starts below zero so that a first target at the very left edge still passes the
            // strict comparison.
            double lastX = -1;
            for (const DropRailTarget target : allDropRailTargets) {
                const ui::Rect frame = dump.find("drop.rail." + std::string(rawValue(target))).frame;
                EXPECT_EQ(frame.height(), isShelf ? 32 : 28) << rawValue(target);
                EXPECT_GT(frame.minX(), lastX) << "in rail order";
                lastX = frame.minX();
            }
        }
    }
    // The loop left the scope at Snippets, so the two titles are read in that scope. The quotes in
    // the search make it match a whole text and not a part of a longer one.
    const auto harness = show();
    EXPECT_NE(harness->dump().text().find("\"New Pinboard\""), std::string::npos);
    EXPECT_NE(harness->dump().text().find("\"Delete\""), std::string::npos);
}

// The numbers on both sides of one matter: with no clip there is nothing to add to, and with two
// the merge already has enough. Only a single waiting clip changes the title.
TEST_F(DropRailTest, MergeReadsDropMoreOnlyWhileExactlyOneClipWaits)
{
    struct Case {
        std::vector<ClipID> pending;
        std::string label;
    };
    for (const Case& test : {Case{{}, "Merge"}, Case{{clip(1)}, "Drop more clips to merge"}, Case{{clip(1), clip(2)}, "Merge"}}) {
        // Set before the rail is built. The label is then checked twice, as the button computes it
        // and as the hosted rail draws it, and Pin stands beside it as a title that the waiting
        // clips must not change.
        controller->dragState->pendingMerge.set(test.pending);
        EXPECT_EQ((DropRailButton{controller, DropRailTarget::merge, false}.label(english)), test.label);
        EXPECT_EQ((DropRailButton{controller, DropRailTarget::pin, false}.label(english)), "Pin");
        const auto harness = show();
        EXPECT_NE(harness->dump().text().find("\"" + test.label + "\""), std::string::npos) << harness->dump().text();
    }
}

TEST_F(DropRailTest, TheLitTargetFollowsTheDragAndALateExitKeepsTheNewOneLit)
{
    const auto harness = show();
    // Records the dragged clips in the panel's drag state. With them recorded, the drop at the end
    // takes effect within the event itself, which is why its results are checked there without
    // settling.
    controller->beginClipDrag({clip(2)});
    const ui::QtDragMimeData mime(clipDrag({clip(2)}));
    // The enter event goes first, as in a real drag. Its result is not checked; the move after it
    // is the one that must be accepted and light the target.
    QDragEnterEvent enter(qt(at(*harness, DropRailTarget::queue)), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    send(*harness, enter);
    QDragMoveEvent overQueue(qt(at(*harness, DropRailTarget::queue)), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    EXPECT_TRUE(send(*harness, overQueue));
    EXPECT_EQ(controller->dragState->hovered.get(), DropRailTarget::queue);
    EXPECT_EQ(overQueue.dropAction(), Qt::CopyAction);

    QDragMoveEvent overMerge(qt(at(*harness, DropRailTarget::merge)), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    EXPECT_TRUE(send(*harness, overMerge));
    EXPECT_EQ(controller->dragState->hovered.get(), DropRailTarget::merge);
    // Queue's exit arriving after Merge was entered, as the desktop may deliver it.
    const ui::DropInfo info({0, 0}, {}, {});
    // The two delegates are called directly because moves sent to the widget would not give this
    // order. An exit may clear the lit target only while that target is its own: if Queue's exit
    // cleared it regardless, nothing would be lit with the pointer still over Merge.
    DropRailDelegate{controller, DropRailTarget::merge}.delegate()->dropEntered(info);
    DropRailDelegate{controller, DropRailTarget::queue}.delegate()->dropExited(info);
    EXPECT_EQ(controller->dragState->hovered.get(), DropRailTarget::merge) << "a late exit of Queue leaves Merge lit";

    QDragMoveEvent overDelete(qt(at(*harness, DropRailTarget::delete_)), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    EXPECT_TRUE(send(*harness, overDelete));
    EXPECT_EQ(controller->dragState->hovered.get(), DropRailTarget::delete_);
    EXPECT_EQ(overDelete.dropAction(), Qt::CopyAction) << "the window takes every drop as the copy the drag offers";
    // Here the drag carries the panel's own type, and the delegates are asked what they propose.
    // Delete proposes a move and the other four a copy, while the event sent to the window over
    // Delete was still answered with a copy.
    const ui::DropInfo own({0, 0}, {std::string(ClipDragReference::typeName)}, {});
    for (const DropRailTarget target : allDropRailTargets)
        EXPECT_EQ((DropRailDelegate{controller, target}.delegate()->proposal(own)),
                  target == DropRailTarget::delete_ ? ui::DropOperation::move : ui::DropOperation::copy)
            << rawValue(target);

    QDropEvent onMerge(QPointF(at(*harness, DropRailTarget::merge).x, at(*harness, DropRailTarget::merge).y), Qt::CopyAction, &mime,
                       Qt::LeftButton, Qt::NoModifier);
    // The drag was last over Delete, so it has to move back to Merge before the drop is sent. The
    // drop event above was only constructed, not yet delivered.
    QDragMoveEvent backToMerge(qt(at(*harness, DropRailTarget::merge)), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    send(*harness, backToMerge);
    EXPECT_TRUE(send(*harness, onMerge));
    // The drop has three effects: the recorded clips are cleared, no target stays lit, and the
    // clip joins those waiting to be merged.
    EXPECT_TRUE(controller->dragState->clips.get().empty()) << "the drop ended the drag";
    EXPECT_EQ(controller->dragState->hovered.get(), std::nullopt);
    EXPECT_EQ(controller->dragState->pendingMerge.get(), std::vector{clip(2)});
}

// The drag has text but no clip reference. Every target has to refuse the move, and none may be
// left lit by the enter that came before it.
TEST_F(DropRailTest, ATextDropIsRefusedEverywhere)
{
    const auto harness = show();
    QMimeData text;
    text.setText("plain");
    for (const DropRailTarget target : allDropRailTargets) {
        QDragEnterEvent enter(qt(at(*harness, target)), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
        send(*harness, enter);
        QDragMoveEvent over(qt(at(*harness, target)), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
        EXPECT_FALSE(send(*harness, over)) << rawValue(target);
    }
    EXPECT_EQ(controller->dragState->hovered.get(), std::nullopt);
}

TEST_F(DropRailTest, AReferenceThePanelDidNotRecordReachesTheControllerOnceLoaded)
{
    const auto harness = show();
    // No drag was begun through the controller, so the reference in the mime data is the only
    // source of the clip.
    ASSERT_TRUE(controller->dragState->clips.get().empty());
    const ui::QtDragMimeData mime(clipDrag({clip(3)}));
    const ui::Point merge = at(*harness, DropRailTarget::merge);
    QDragEnterEvent enter(qt(merge), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    send(*harness, enter);
    QDragMoveEvent over(qt(merge), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    send(*harness, over);
    QDropEvent drop(QPointF(merge.x, merge.y), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    // The answer to the window cannot wait for the load, so the drop is accepted first and the
    // clip arrives later. Settling runs that load, and only then does clip 3 wait for the merge.
    EXPECT_TRUE(send(*harness, drop)) << "taken at once";
    EXPECT_TRUE(controller->dragState->pendingMerge.get().empty()) << "not before the load";
    settle(*harness);
    EXPECT_EQ(controller->dragState->pendingMerge.get(), std::vector{clip(3)});
}

// Runs a single button in a bare view tree, without a widget, so that the virtual clock decides
// how far the animation has come and the test does not wait in real time.
TEST_F(DropRailTest, TheLitTargetGrowsOnceItsAnimationRanButNotUnderReduceMotion)
{
    // The largest scale the rail draws with, once the clock has run past the animation.
    const auto grownTo = [this](bool reduceMotion) {
        const ui::FixedAdvanceMeasurer measurer;
        ui::ContinuousFrameClock frames{clock, main};
        // Builds the same button anew for the first root and for the update after the hover, so
        // both carry the same locale and motion setting.
        const auto button = [&] {
            return ui::View(DropRailButton{controller, DropRailTarget::pin, false})
                .environment(ui::env::locale, english)
                .environment(ui::env::reduceMotion, reduceMotion);
        };
        ui::ViewTree tree(button(), main, measurer);
        tree.setFrameClock(&frames);
        // A state change or a frame has to lead to a layout, which no widget does here, so the
        // handler lays the tree out itself at the size used throughout.
        tree.setChangeHandler([&] { tree.layout(ui::Proposal::exactly({120, 40})); });
        const auto settleFor = [&](double seconds) {
            // The first layout takes in the changed state, the main queue then runs what it
            // started, and the clock moves on. The last layout brings the tree to the values at
            // the new time, from which the display list is made.
            tree.layout(ui::Proposal::exactly({120, 40}));
            main.runUntilIdle();
            clock.advance(Duration::secondsDouble(seconds), main);
            tree.layout(ui::Proposal::exactly({120, 40}));
        };
        // Settles the unlit button first. Growth is then a change on a view that is already there,
        // and not part of its first appearance.
        settleFor(0);
        controller->dragState->hovered.set(DropRailTarget::pin);
        tree.setRoot(button());
        settleFor(1);
        // One is the size at rest, so a display list without any transform also gives 1, the
        // result expected under reduce motion.
        double largest = 1;
        const ui::DisplayList list = tree.displayList();
        for (const ui::TransformItem* item : list.all<ui::TransformItem>())
            largest = std::max(largest, item->transform.a);
        // The drag state belongs to the controller and outlives this tree, so it is put back for
        // the second call.
        controller->dragState->hovered.set(std::nullopt);
        return largest;
    };
    // The animated value is a computed fraction and gets a small tolerance. Under reduce motion
    // the button must not grow at all, not even in one step, so the comparison is exact.
    EXPECT_NEAR(grownTo(false), DropRailButton::hoveredScale, 1e-9);
    EXPECT_EQ(grownTo(true), 1) << "under reduce motion";
}

} // namespace
} // namespace tavlo
