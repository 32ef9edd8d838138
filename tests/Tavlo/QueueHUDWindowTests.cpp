// The queue's heads-up window follows the queue, the panel and the position setting, and sits
// centred 12 points from the chosen edge of the main screen's visible frame.
#include "Tavlo/QueueHUDWindowController.h"

#include "Platform/Concurrency/ManualExecutor.h"
#include "Platform/Concurrency/VirtualClock.h"
#include "TavloAppCore/QueueModel.h"
#include "TavloSettings/InMemoryPreferenceStore.h"
#include "TavloSettings/Preferences.h"
#include "TavloWindowing/FakeScreens.h"
#include "UITestSupport/QtTestApplication.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace tavlo {
namespace {

// A view whose fitting size the test chooses.
class SizedView final : public QWidget {
public:
    QSize fitting{240, 44};
    // Qt asks a widget for its preferred size here, so changing the field changes what the next
    // query returns.
    QSize sizeHint() const override { return fitting; }
};

class QueueHUDWindowTest : public ::testing::Test {
protected:
    QueueHUDWindowTest()
    {
        // Qt needs its application object before any QWidget exists, so this comes before the view
        // and the controller.
        testing::ensureQtApplication();
        // The visible frame is 25 points shorter than the full one, so a window placed by the
        // wrong frame shows up: 900 - 12 - 44 gives 844 instead of 819.
        screens.screenList = {{"main", rects::make(0, 0, 1440, 900), rects::make(0, 0, 1440, 875), 0}};
        view = new SizedView();
        controller = std::make_unique<QueueHUDWindowController>(*queue, panelPhase, preferences, screens, main, view);
    }

    // The window's frame in global coordinates, or nothing while it is ordered out.
    std::optional<ui::Rect> shownFrame()
    {
        // Drains the work queued on the executor first; otherwise the window could be read as it
        // was before the test's last change.
        main.runUntilIdle();
        const QWidget& window = controller->window();
        if (!window.isVisible())
            return std::nullopt;
        const QRect frame = window.geometry();
        // Qt measures y downward from the top, while the expected frames measure it upward from
        // the bottom.
        return screens.conversion.toGlobal(rects::make(frame.x(), frame.y(), frame.width(), frame.height()));
    }

    ManualExecutor main;
    VirtualClock clock;
    testing::FakeScreens screens;
    Preferences preferences{std::make_shared<InMemoryPreferenceStore>()};
    std::shared_ptr<QueueModel> queue = QueueModel::preview(QueueState{}, main, clock);
    Observable<PanelModel::Phase> panelPhase{PanelModel::Phase::hidden};
    // Typed as SizedView so that a test can change the fitting size after the controller has been
    // given the view.
    SizedView* view;
    // Declared last, so it is destroyed first, while the executor, screens, preferences and phase
    // it was built on still exist.
    std::unique_ptr<QueueHUDWindowController> controller;
};

TEST_F(QueueHUDWindowTest, ShowsWhileTheQueueIsActiveAndStepsAsideForThePanel)
{
    EXPECT_FALSE(shownFrame()) << "nothing to show";
    queue->start();
    // x is (1440 - 240) / 2 = 600 and y is 875 - 12 - 44 = 819.
    EXPECT_EQ(shownFrame(), rects::make(600, 819, 240, 44)) << "centred, 12 points below the top";

    panelPhase.set(PanelModel::Phase::visible);
    EXPECT_FALSE(shownFrame());
    panelPhase.set(PanelModel::Phase::hidden);
    EXPECT_TRUE(shownFrame());

    preferences.queueHUDPosition.set(QueueHUDPosition::bottom);
    EXPECT_EQ(shownFrame(), rects::make(600, 12, 240, 44));
    preferences.queueHUDPosition.set(QueueHUDPosition::hidden);
    EXPECT_FALSE(shownFrame());
}

TEST_F(QueueHUDWindowTest, ANoticeAloneKeepsItShown)
{
    queue->start();
    queue->stop();
    EXPECT_FALSE(shownFrame()) << "an empty queue without a notice";
    queue->notice.set(QueueNotice::finished(3));
    EXPECT_TRUE(shownFrame());
    queue->notice.set(std::nullopt);
    EXPECT_FALSE(shownFrame());
}

TEST_F(QueueHUDWindowTest, RoundsTheOriginHalfAwayFromZero)
{
    screens.screenList = {{"main", rects::make(0, 0, 1440, 900), rects::make(0, 0, 1440, 875), 0}};
    // Set after the controller is built but before the window first shows.
    view->fitting = {301, 45};
    queue->start();
    const auto frame = shownFrame();
    ASSERT_TRUE(frame);
    // (1440 - 301) / 2 = 569.5, which truncation would turn into 569.
    EXPECT_EQ(frame->minX(), 570) << "569.5 rounds away from zero";
    // 875 - 12 - 45 = 818, already whole.
    EXPECT_EQ(frame->minY(), 818);
}

TEST_F(QueueHUDWindowTest, RecordsTheSharingTypeOfTheSettingAtEachUpdate)
{
    queue->start();
    // Called only to drain the executor; the frame is not needed.
    shownFrame();
    EXPECT_EQ(controller->window().sharingType, WindowSharingType::none);
    preferences.hidePanelFromScreenCapture.set(false);
    // The notice brings about the update in which the changed setting is picked up.
    queue->notice.set(QueueNotice::copyMerged());
    shownFrame();
    EXPECT_EQ(controller->window().sharingType, WindowSharingType::readOnly);
}

} // namespace
} // namespace tavlo
