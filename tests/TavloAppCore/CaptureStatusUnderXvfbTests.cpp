// Erasing history clears the clipboard when the user asked for it: against a real X server, on a
// selection of the test's own (SECONDARY on a private Xvfb), with xclip as the other client.
#include "DomainFakes/FakeCaptureEngine.h"
#include "DomainFakes/FakeLedgerStore.h"
#include "DomainFakes/FakePrivacyController.h"
#include "DomainFakes/FakeStoreMaintenance.h"
#include "TavloAppCore/AppCoreTesting.h"
#include "TavloAppCore/CaptureStatusModel.h"
#include "TavloSettings/Preferences.h"
#include "TavloSystem/SystemPasteboard.h"
#include "TestSupport/XvfbServer.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

class CaptureStatusUnderXvfbTest : public testing::AppCoreTest {
protected:
    ~CaptureStatusUnderXvfbTest() override
    {
        model.reset();
        main.runUntilIdle();
    }

    std::string selectionText() const { return server.runClient({"xclip", "-o", "-selection", "secondary"}).output; }

    // xclip hands the selection to a child it forks: wait until our pasteboard saw the new owner.
    void copyElsewhere(const std::string& text)
    {
        const std::int64_t before = syncWait(pasteboard->changeCount());
        ASSERT_EQ(server.runClient({"xclip", "-selection", "secondary", "-i"}, text).exitCode, 0);
        ASSERT_TRUE(runUntil([&] { return syncWait(pasteboard->changeCount()) > before; }));
    }

    testing::XvfbServer server;
    std::shared_ptr<SystemPasteboard> pasteboard = std::make_shared<SystemPasteboard>("SECONDARY", server.displayName());
    std::shared_ptr<CaptureStatusModel> model = CaptureStatusModel::make(
        CaptureStatusModel::Services{std::make_shared<testing::FakeCaptureEngine>(), std::make_shared<testing::FakePrivacyController>(),
                                     std::make_shared<testing::FakeStoreMaintenance>(), std::make_shared<testing::FakeLedgerStore>(), time,
                                     pasteboard},
        CaptureState{CaptureState::Running{}}, main, clock);
};

TEST_F(CaptureStatusUnderXvfbTest, AnEraseClearsTheClipboardOnlyWhenTheSettingAsks)
{
    model->preferences = Preferences::inMemory();
    copyElsewhere("Holiday photos");
    EXPECT_EQ(run(model->eraseUnprotectedHistory()), ActionResult::done());
    EXPECT_EQ(selectionText(), "Holiday photos");

    model->preferences->clearClipboardOnErase.set(true);
    EXPECT_EQ(run(model->eraseUnprotectedHistory()), ActionResult::done());
    EXPECT_EQ(selectionText(), "");
}

} // namespace
} // namespace tavlo
