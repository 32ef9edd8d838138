// The scope bar's undo button over the real organization model on the fake store and a virtual
// clock: shown for 6 seconds after a deletion, restarted by a second one, hidden at once by Undo
// (which restores the pinboard), 28 points high in the palette and 26 in the shelf; it fades in and
// out on frames of that clock rather than appearing or vanishing at once.
#include "TavloPanelUI/Organization/PinboardUndoButton.h"

#include "TavloPanelUI/PanelControllerTesting.h"

#include "DomainFakes/FakeOrganizationStore.h"
#include "Platform/Concurrency/Spawn.h"
#include "Platform/Text/Locale.h"
#include "Platform/UI/Animation/ContinuousFrameClock.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/OrganizationModel.h"
#include "TavloPanelUI/Controller/PanelController.h"
#include "UITestSupport/WidgetHarness.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

using testing::namedBoard;

class PinboardUndoButtonTest : public testing::PanelControllerTest {
protected:
    void SetUp() override
    {
        boards = {namedBoard(1, "Work"), namedBoard(2, "Home")};
        for (const Pinboard& board : boards) {
            spawnDetached(main, store->savePinboard(board));
            main.runUntilIdle();
        }
        app->organization =
            OrganizationModel::make(store, std::shared_ptr<const TimeSource>(std::shared_ptr<void>(), &time), boards, {}, main);
        controller = make();
    }

    void show(PanelLayout layout)
    {
        harness.emplace(ui::View(PinboardUndoButton{controller, layout}), ui::Size{320, 60},
                        ui::EnvironmentValues().with(ui::env::locale, Locale("en_US")));
        harness->widget().tree().setFrameClock(&frames);
        settle();
    }

    void settle()
    {
        for (int round = 0; round < 3; ++round) {
            main.runUntilIdle();
            harness->settle();
        }
    }

    // Lets the fade run its frames out.
    void finishFade()
    {
        advance(Duration::milliseconds(500));
        settle();
    }

    void remove(const Pinboard& board)
    {
        spawnDetached(main, [](std::shared_ptr<OrganizationModel> model, PinboardID id) -> Task<void> {
            co_await model->deletePinboard(id);
        }(app->organization, board.id));
        settle();
    }

    void wait(std::int64_t seconds)
    {
        advance(Duration::seconds(seconds));
        settle();
    }

    bool shows() { return harness->dump().text().find("[scope.undo]") != std::string::npos; }

    std::vector<Pinboard> boards;
    std::shared_ptr<testing::FakeOrganizationStore> store = std::make_shared<testing::FakeOrganizationStore>();
    ui::ContinuousFrameClock frames{clock, main};
    std::optional<testing::WidgetHarness> harness;
};

TEST_F(PinboardUndoButtonTest, ShowsSixSecondsAfterEachDeletion)
{
    show(PanelLayout::palette);
    EXPECT_FALSE(shows());
    remove(boards[0]);
    ASSERT_TRUE(shows());
    EXPECT_NE(harness->dump().text().find("Deleted “Work”"), std::string::npos);
    EXPECT_EQ(harness->dump().find("scope.undo").frame.height(), 28);
    wait(4);
    remove(boards[1]);
    wait(4);
    EXPECT_TRUE(shows()) << "a second deletion starts the 6 seconds again";
    EXPECT_NE(harness->dump().text().find("Deleted “Home”"), std::string::npos);
    wait(2);
    EXPECT_TRUE(shows()) << "the button fades out";
    finishFade();
    EXPECT_FALSE(shows());
}

TEST_F(PinboardUndoButtonTest, UndoHidesAtOnceAndRestores)
{
    show(PanelLayout::shelf);
    remove(boards[0]);
    EXPECT_EQ(harness->dump().find("scope.undo").frame.height(), 26);
    const ui::Rect frame = harness->dump().find("scope.undo").frame;
    harness->click({frame.minX() + frame.width() / 2, frame.minY() + frame.height() / 2});
    finishFade();
    EXPECT_EQ(app->organization->pinboards.get().size(), 2U) << "the pinboard was not restored";
    EXPECT_FALSE(shows());
}

} // namespace
} // namespace tavlo
