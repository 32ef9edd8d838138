// The paste queue, snippets and shortcuts end to end on a private X server: the real queue
// controller over a temporary library, the paste-key interceptor, the paste service, XTEST strokes
// and a window that pastes as applications do; xdotool types as the user. The test hands the
// store's changes and the controller's states to the models, as the root model's loops do. Waits
// sleep on a virtual clock, moved on only while the code waits on it.
#include "DomainFakes/SampleApps.h"
#include "PanelModelTesting.h"
#include "Platform/Concurrency/ThreadPool.h"
#include "Platform/Desktop/X11KeyGrabber.h"
#include "SystemFakes/FakeAppActivator.h"
#include "SystemFakes/FakeFrontmostAppTracker.h"
#include "SystemFakes/FakePermissionChecker.h"
#include "SystemFakes/FakeSystemActivityMonitor.h"
#include "TavloAppCore/CaptureStatusModel.h"
#include "TavloAppCore/HotkeyCoordinator.h"
#include "TavloAppCore/PermissionsModel.h"
#include "TavloAppCore/QueueCoordinator.h"
#include "TavloAppCore/QueueModel.h"
#include "TavloAppCore/SnippetsModel.h"
#include "TavloArchive/ArchiveLibrary.h"
#include "TavloHotkeys/HotkeyCenter.h"
#include "TavloHotkeys/PasteInterceptionStrategy.h"
#include "TavloPaste/PasteService.h"
#include "TavloQueue/QueueController.h"
#include "TavloSnippets/TemplateEngine.h"
#include "TavloStorage/Clips/ClipTesting.h"
#include "TavloStorage/QueueRepository.h"
#include "TavloSystem/KeystrokeSynthesizer.h"
#include "TavloSystem/KeyboardLayoutResolver.h"
#include "TavloSystem/PasteKeystrokePoster.h"
#include "TavloSystem/SystemPasteboard.h"
#include "TestSupport/PastingTestWindow.h"
#include "TestSupport/XvfbServer.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>

namespace tavlo {
namespace {

using namespace std::chrono_literals;
using testing::PastingTestWindow;

using testing::apps::editor;
constexpr std::uint32_t tabKey = 48;
constexpr std::uint32_t leftArrowKey = 123;

class QueueUnderXvfbTest : public testing::PanelModelTest {
protected:
    QueueUnderXvfbTest()
    {
        frontmostApp->activate(RunningAppHandle{101, editor});
        model->coordinator = coordinator;
        coordinator->model = model;
        coordinator->permissions = permissions;
        coordinator->panel = panel;
    }

    ~QueueUnderXvfbTest() override
    {
        settle();
        hotkeys.reset();
        coordinator.reset();
        model.reset();
        panel.reset();
        // The queue saves behind its caller: a write still on the library's writer hands its
        // continuation to `main` when it ends, and one handed over after the last run of `main`
        // would keep its frame, and the library it holds, to the end of the process. A round trip
        // through the writer lets every earlier write hand its continuation over.
        do
            library.settle();
        while (main.runUntilIdle() > 0);
    }

    // Runs the main executor, and moves the clock on while something waits on it, until the
    // condition holds; false when it does not within a minute.
    bool pumpUntil(const std::function<bool()>& condition)
    {
        const auto deadline = std::chrono::steady_clock::now() + 60s;
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            if (main.runUntilIdle() == 0) {
                if (clock.pendingTimerCount() > 0)
                    clock.advance(Duration::milliseconds(10), main);
                else
                    std::this_thread::yield();
            }
        }
        return true;
    }
    template <typename T> T pumped(Task<T> task)
    {
        testing::Pending<T> pending(main, std::move(task));
        EXPECT_TRUE(pumpUntil([&] { return pending.hasEnded(); }));
        return pending.result();
    }
    // What the root model's loop does with every state the controller publishes.
    void applyState()
    {
        model->receive(pumped(controller->state()));
        pumped(coordinator->updateInterception());
        if (hotkeys)
            hotkeys->registerAll();
    }
    // Copies made while collecting, handed over as the store announces them.
    void copy(const std::vector<std::string>& texts)
    {
        for (const std::string& text : texts) {
            const IngestResult stored = pumped(library.clips->ingest(testing::textCopy(text)));
            coordinator->handleClipChange(ClipChange{ClipChange::Inserted{stored.summary}});
            pumped(model->waitForCommands());
        }
        applyState();
    }
    void startCollecting()
    {
        model->start();
        pumped(model->waitForCommands());
        applyState();
    }
    // Runs until nothing waits on the executor, the clock or the pasteboards: the interceptor is at
    // rest again. A delivery asks its pasteboard's own thread whether the window has read the
    // paste, where neither the executor nor the clock sees it wait; a round trip through each
    // pasteboard's thread hands such an answer over.
    void settle()
    {
        do {
            ASSERT_TRUE(pumpUntil([&] { return main.pendingCount() == 0 && clock.pendingTimerCount() == 0; }));
            syncWait(pasteboard->ownWriteWasTaken());
            syncWait(primary->ownWriteWasTaken());
        } while (main.pendingCount() > 0 || clock.pendingTimerCount() > 0);
    }
    // The user presses Ctrl+V, once the last paste has ended.
    std::optional<PastingTestWindow::Paste> userPaste()
    {
        settle();
        EXPECT_EQ(server.runClient({"xdotool", "key", "ctrl+v"}).exitCode, 0);
        std::optional<PastingTestWindow::Paste> paste;
        const bool arrived = pumpUntil([&] {
            paste = window.nextPaste(10ms);
            return paste.has_value();
        });
        if (arrived)
            applyState();
        return paste;
    }
    void copyElsewhere(const std::string& text)
    {
        const std::int64_t before = syncWait(pasteboard->changeCount());
        ASSERT_EQ(server.runClient({"xclip", "-selection", "clipboard", "-i"}, text).exitCode, 0);
        ASSERT_TRUE(pumpUntil([&] { return syncWait(pasteboard->changeCount()) > before; }));
    }

    testing::XvfbServer server;
    ThreadPool pool{2};
    testing::ArchiveLibrary library;
    testing::TemporaryDirectory runtime;
    PastingTestWindow window{server.displayName()};
    std::shared_ptr<KeyboardLayoutResolver> layout = std::make_shared<KeyboardLayoutResolver>(server.displayName());
    std::shared_ptr<HotkeyDispatcher> dispatcher =
        HotkeyDispatcher::make(std::make_shared<X11KeyGrabber>(server.displayName(), "tavlo-hotkeys"), main, layout);
    HotkeyCenter interceptionCenter{dispatcher, KeyGrabbing::Mode::interception};
    std::shared_ptr<HotkeyCenter> shortcuts = std::make_shared<HotkeyCenter>(dispatcher);
    std::shared_ptr<SystemPasteboard> pasteboard =
        std::make_shared<SystemPasteboard>(std::string(SystemPasteboard::generalName), server.displayName());
    std::shared_ptr<SystemPasteboard> primary =
        std::make_shared<SystemPasteboard>(std::string(SystemPasteboard::primaryName), server.displayName());
    std::shared_ptr<KeystrokeSynthesizer> synthesizer = std::make_shared<KeystrokeSynthesizer>(layout, server.displayName());
    std::shared_ptr<testing::FakeFrontmostAppTracker> frontmostApp = std::make_shared<testing::FakeFrontmostAppTracker>();
    std::shared_ptr<PasteService> pasteService = PasteService::make(
        {pasteboard, synthesizer, std::make_shared<testing::FakePermissionChecker>(), std::make_shared<testing::FakeAppActivator>(),
         frontmostApp, std::make_shared<testing::FakeSystemActivityMonitor>(), library.clips, library.profiles,
         std::make_shared<OwnWriteRegistry>(), primary},
        PasteTiming::default_,
        std::make_shared<PasteFileMaterializer>(runtime.path(), PasteFileMaterializer::defaultRetention,
                                                std::make_shared<SystemTimeSource>(), pool),
        clock, pool);
    std::shared_ptr<PasteKeyIntercepting> interceptor = makeInterceptor(
        PasteInterceptionStrategy::hotkeyGrab, interceptionCenter,
        std::make_shared<PasteKeystrokePoster>(PasteKeystrokePoster::Services{synthesizer, frontmostApp, pasteboard, primary}), pasteboard,
        InterceptionPlace{main, main, clock, server.displayName()});
    std::shared_ptr<QueueController> controller = QueueController::make(std::make_shared<QueueRepository>(library.database), time, main);
    std::shared_ptr<PermissionsModel> permissions = PermissionsModel::preview(PermissionStatus{true, true, PasteboardAccessState::allowed});
    std::shared_ptr<PanelModel> panel = makeModel({});
    std::shared_ptr<QueueModel> model = QueueModel::make(controller, preferences, QueueState{}, main, clock);
    std::shared_ptr<QueueCoordinator> coordinator =
        QueueCoordinator::make({controller, interceptor, library.clips, pasteService, synthesizer, nullptr}, preferences, main, clock);
    std::shared_ptr<HotkeyCoordinator> hotkeys;
};

TEST_F(QueueUnderXvfbTest, CtrlVPastesTheQueuedCopiesInOrderThenTheClipboardAgain)
{
    hotkeys =
        HotkeyCoordinator::make(panel, model, CaptureStatusModel::preview(CaptureState{CaptureState::Running{}}), preferences, main, clock);
    pumped(hotkeys->start(shortcuts));
    EXPECT_TRUE(shortcuts->registeredCombos().contains(HotkeyAction(HotkeyAction::Case::togglePanel)));
    EXPECT_TRUE(shortcuts->registeredCombos().contains(HotkeyAction(HotkeyAction::Case::toggleQueueCollect)));
    for (const HotkeyAction& action : HotkeyCoordinator::queueActions())
        EXPECT_FALSE(shortcuts->registeredCombos().contains(action));

    startCollecting();
    copy({"first", "second", "third"});
    ASSERT_TRUE(coordinator->isIntercepting());
    for (const HotkeyAction& action : HotkeyCoordinator::queueActions())
        EXPECT_TRUE(shortcuts->registeredCombos().contains(action)) << "the queue shortcuts come with the queue";

    for (const char* expected : {"first", "second", "third"}) {
        const std::optional<PastingTestWindow::Paste> paste = userPaste();
        ASSERT_TRUE(paste);
        EXPECT_EQ(paste->content, expected);
    }
    EXPECT_EQ(model->notice.get(), QueueNotice::finished(3));
    EXPECT_FALSE(coordinator->isIntercepting());
    for (const HotkeyAction& action : HotkeyCoordinator::queueActions())
        EXPECT_FALSE(shortcuts->registeredCombos().contains(action)) << "and go with it";

    copyElsewhere("from the clipboard");
    const std::optional<PastingTestWindow::Paste> after = userPaste();
    ASSERT_TRUE(after);
    EXPECT_EQ(after->content, "from the clipboard");
}

TEST_F(QueueUnderXvfbTest, WithTabAfterPasteEachEntryIsFollowedByATab)
{
    model->setAfterPaste(QueueState::AfterPasteAction::tab);
    startCollecting();
    copy({"name", "street"});
    for (const char* expected : {"name", "street"}) {
        const std::optional<PastingTestWindow::Paste> paste = userPaste();
        ASSERT_TRUE(paste);
        EXPECT_EQ(paste->content, expected);
        settle();
    }
    EXPECT_EQ(window.keyPresses(2), (std::vector<PastingTestWindow::KeyPress>{{tabKey, 1}, {tabKey, 2}}));
}

TEST_F(QueueUnderXvfbTest, ASnippetPastesAndPutsTheCaretAtItsCursorMark)
{
    const auto snippets = SnippetsModel::make(
        {library.snippets, std::make_shared<TemplateEngine>("UTC"), pasteService, synthesizer, time, nullptr}, preferences, {});
    Snippet snippet = snippets->makeSnippet("Greeting", "Dear {cursor}, thanks!");
    pumped(library.snippets->saveSnippet(snippet));
    pumped(snippets->reload());

    // The test's clock runs far ahead of the window's reading of the clipboard, so a restore would
    // race the read; the caret is what this test is about.
    preferences->clipboardRestore.set(ClipboardRestorePolicy::never);
    EXPECT_EQ(pumped(snippets->pasteSnippet(snippet.id, {})), ActionResult::pasted(PasteOutcome::pasted()));
    const std::optional<PastingTestWindow::Paste> paste = window.nextPaste();
    ASSERT_TRUE(paste);
    EXPECT_EQ(paste->content, "Dear , thanks!");
    // The presses follow the paste's keystroke at once; whether the window has read the pasted text
    // by then is its own affair, so only the keys are compared.
    std::vector<std::uint32_t> keys;
    for (const PastingTestWindow::KeyPress& press : window.keyPresses(9))
        keys.push_back(press.keyCode);
    EXPECT_EQ(keys, std::vector<std::uint32_t>(9, leftArrowKey));
}

} // namespace
} // namespace tavlo
