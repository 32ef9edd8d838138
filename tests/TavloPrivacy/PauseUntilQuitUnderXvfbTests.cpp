// A pause until an application quits, on a private X server with the real front-application
// tracker: the application is an xmessage window that a .desktop file names.
#include "DomainFakes/FakeClipStore.h"
#include "DomainFakes/FakeLedgerStore.h"
#include "DomainFakes/FakeProfileStore.h"
#include "DomainFakes/FakeStoreMaintenance.h"
#include "Platform/Concurrency/SystemContinuousClock.h"
#include "Platform/Concurrency/ThreadPool.h"
#include "Platform/Desktop/DesktopEntryIndex.h"
#include "TavloPrivacy/PrivacyController.h"
#include "TavloPrivacy/PrivacyTesting.h"
#include "TavloPrivacy/TaskSleeper.h"
#include "TavloSystem/FrontmostAppTracker.h"
#include "TestSupport/DBusSession.h"
#include "TestSupport/ManualTimeSource.h"
#include "TestSupport/MiniWindowManager.h"
#include "TestSupport/SampleMoments.h"
#include "TestSupport/StreamCollector.h"
#include "TestSupport/TemporaryDirectory.h"
#include "TestSupport/XvfbServer.h"

#include <gtest/gtest.h>

#include <fstream>

namespace tavlo {
namespace {

// The identity the desktop entry below must yield: its file name without the suffix is the bundle
// ID and its Name line is the name. Changing one side alone breaks the match.
const AppIdentity notes{"org.example.Notes", "Notes"};
using testing::moments::now;

// Each step depends on what the step before made visible: the window must exist to be activated,
// Notes must have been in front before the pause names it, and the pause must stand before the
// process ends.
TEST(PauseUntilQuitUnderXvfbTest, TheApplicationQuittingResumesCaptureAndIsRecorded)
{
    testing::XvfbServer xvfb;
    testing::MiniWindowManager windowManager(xvfb.displayName());
    testing::DBusSession processes;
    testing::TemporaryDirectory folder;
    std::filesystem::create_directories(folder / "applications");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the index is built over the folder. StartupWMClass equals the -name given to
    // xmessage, which links the window to this entry.
    std::ofstream(folder / "applications" / "org.example.Notes.desktop")
        << "[Desktop Entry]\nType=Application\nName=Notes\nExec=true\nStartupWMClass=notes\n";
    const pid_t pid =
        processes.startService({"xmessage", "-name", "notes", "-title", "Shopping list", "Milk"}, {{"DISPLAY", xvfb.displayName()}});
    const xcb_window_t window = windowManager.waitForWindow("notes");
    ASSERT_NE(window, XCB_WINDOW_NONE);
    // Gives the window the id of the process stopped later, so that the application seen in front
    // and the process that quits are the same.
    windowManager.namePID(window, pid);

    auto tracker = std::make_shared<FrontmostAppTracker>(
        FrontmostAppTracker::Options{xvfb.displayName(), std::make_shared<DesktopEntryIndex>(std::vector{folder / "applications"})});
    // Collecting begins before the window is activated, so the change to Notes cannot slip by.
    testing::StreamCollector<std::optional<AppIdentity>> front(tracker->changes());
    // The tracker watches the applications it saw in front.
    windowManager.activate(window);
    ASSERT_EQ(front.waitFor(1), std::vector<std::optional<AppIdentity>>{notes});

    auto ledger = std::make_shared<testing::FakeLedgerStore>();
    auto controller = PrivacyController::make(PrivacyController::Services{
                                                  .store = std::make_shared<testing::FakeClipStore>(),
                                                  .maintenance = std::make_shared<testing::FakeStoreMaintenance>(),
                                                  .ledger = ledger,
                                                  .profiles = std::make_shared<testing::FakeProfileStore>(),
                                                  .frontmost = tracker,
                                                  .retention = [] { return testing::ready(RetentionPolicy{}); },
                                                  .time = std::make_shared<testing::ManualTimeSource>(now),
                                                  .thumbnails = nullptr,
                                                  .ledgerRetention = [] { return testing::ready(std::optional<Duration>()); },
                                                  .sleeper = std::make_shared<TaskSleeper>(SystemContinuousClock::shared()),
                                              },
                                              ThreadPool::shared());

    syncWait(controller->pauseUntilAppQuits(notes));
    // Opened after the pause and before the quit: a new stream begins with the current state, so
    // the first value is the pause and the second is the resume.
    testing::StreamCollector<CaptureState> states(controller->stateChanges());
    processes.stopService(pid);

    // No end time, because this pause ends with a process and not at a moment.
    const CaptureState paused{CaptureState::Paused{std::nullopt, CaptureState::PauseReason::user}};
    EXPECT_EQ(states.waitFor(2), (std::vector<CaptureState>{paused, CaptureState{CaptureState::Running{}}}));
    // Queued behind the resume on the controller, so the resume's entry is written by then.
    EXPECT_EQ(syncWait(controller->checkTimedPause()), CaptureState{CaptureState::Running{}});
    // Both entries carry the same time because the manual wall clock is never moved. The bundle ID
    // ties the resume to the pause it ended.
    EXPECT_EQ(ledger->appended(),
              (std::vector<LedgerEntry>{LedgerEntry{LedgerEntry::Kind::paused, now, std::nullopt, notes.bundleID, "pause-until-quit"},
                                        LedgerEntry{LedgerEntry::Kind::resumed, now, std::nullopt, notes.bundleID, "quit-resume"}}));
}

} // namespace
} // namespace tavlo
