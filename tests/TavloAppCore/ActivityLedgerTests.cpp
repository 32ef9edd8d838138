/*
 * Drives the activity ledger and its paste decorator against fakes and compares the entries the
 * store was given. The fixture builds one ledger over a shared store, a permission fake and a
 * clock that stands at a fixed moment, and passes it to the decorator, which sits in front of a
 * scripted paste service and a tracker of the front application. A test scripts the fakes first,
 * runs the coroutine to its end with syncWait, and reads the appended entries last. The start
 * entry belongs to a flag that copies of one ledger share, while a separately built ledger has its
 * own.
 */
#include "DomainFakes/FakeLedgerStore.h"
#include "DomainFakes/FakePasteService.h"
#include "DomainFakes/SampleApps.h"
#include "Platform/Concurrency/Spawn.h"
#include "SystemFakes/FakeFrontmostAppTracker.h"
#include "SystemFakes/FakePermissionChecker.h"
#include "TavloAppCore/ActivityLedger.h"
#include "TavloDomain/PasteError.h"
#include "TestSupport/ManualTimeSource.h"
#include "TestSupport/SampleMoments.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace tavlo {
namespace {

using Kind = LedgerEntry::Kind;

using testing::apps::editor;
using testing::apps::terminal;
using testing::moments::now;

// The target is the only part that varies between tests; nullopt leaves the decorator to name the
// front application instead.
PasteRequest request(std::optional<AppIdentity> target)
{
    return PasteRequest{{},    std::nullopt, ContentKind::text, PasteShape::original, std::move(target), PasteRequest::Mode::direct, false,
                        false, false};
}

class ActivityLedgerTest : public ::testing::Test {
protected:
    std::shared_ptr<testing::FakeLedgerStore> store = std::make_shared<testing::FakeLedgerStore>();
    std::shared_ptr<testing::FakePermissionChecker> permissions = std::make_shared<testing::FakePermissionChecker>();
    std::shared_ptr<testing::ManualTimeSource> time = std::make_shared<testing::ManualTimeSource>(now);
    std::shared_ptr<testing::FakeFrontmostAppTracker> frontmost = std::make_shared<testing::FakeFrontmostAppTracker>();
    std::shared_ptr<testing::FakePasteService> paste = std::make_shared<testing::FakePasteService>();
    // Members are initialised in the order they are declared, so the fakes must stand above the
    // ledger, and the ledger above the decorator that takes it.
    ActivityLedger activity{store, permissions, time};
    ActivityLedger::RecordingPaste recording{paste, activity, frontmost};
};

TEST_F(ActivityLedgerTest, CopiesCallingFromManyThreadsWriteOneStartEntryWithThePermissions)
{
    permissions->setStatus(PermissionStatus{true, false, PasteboardAccessState::notYetAsked});
    std::vector<std::thread> callers;
    // Each callable owns its own copy of the ledger, made here on the test's thread. A single
    // entry from eight copies shows that they share the flag.
    for (int index = 0; index < 8; ++index)
        callers.emplace_back([copy = activity] { syncWait(copy.recordStart()); });
    for (std::thread& caller : callers)
        caller.join();

    // The detail spells out the status set above: true becomes allowed, false becomes denied, and
    // the pasteboard state goes in by its name.
    EXPECT_EQ(store->appended(),
              (std::vector<LedgerEntry>{LedgerEntry{Kind::started, now, std::nullopt, std::nullopt,
                                                    "accessibility:allowed postEvents:denied pasteboard:notYetAsked"}}));
    // The seven calls that write nothing do not ask for the permissions either.
    EXPECT_EQ(permissions->trustSnapshotQuestions(), 1);

    // A ledger with a flag of its own starts again.
    syncWait(ActivityLedger(store, permissions, time).recordStart());
    EXPECT_EQ(store->appended().size(), 2u);
}

TEST_F(ActivityLedgerTest, OnlyPastesThatReachedAnApplicationAreRecordedNamingTheTargetFirst)
{
    struct Case {
        const char* name;
        PasteOutcome outcome;
        std::optional<AppIdentity> target;
        std::optional<AppIdentity> front;
        // The bundle identifiers expected, one for each entry. An empty list means no entry at
        // all, while a list holding nullopt means an entry that names no application.
        std::vector<std::optional<std::string>> recorded;
    };
    using Reason = CopyOnlyReason;
    const std::vector<Case> cases{
        {"target named", PasteOutcome::pasted(), editor, terminal, {editor.bundleID}},
        {"front application", PasteOutcome::pasted(), std::nullopt, terminal, {terminal.bundleID}},
        {"no application at all", PasteOutcome::pasted(), std::nullopt, std::nullopt, {std::nullopt}},
        {"user preference", PasteOutcome::copiedOnly(Reason::userPreference), editor, terminal, {}},
        {"no accessibility", PasteOutcome::copiedOnly(Reason::accessibilityNotGranted), editor, terminal, {}},
        {"secure input", PasteOutcome::copiedOnly(Reason::secureInputActive), editor, terminal, {}},
        {"no target", PasteOutcome::copiedOnly(Reason::targetUnavailable), std::nullopt, std::nullopt, {}},
        {"explicit copy", PasteOutcome::copiedOnly(Reason::explicitCopy), editor, terminal, {}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // A store for each row keeps the entries of earlier rows out of the comparison. The paste
        // and front application fakes are shared, so both are set again in every row.
        auto rowStore = std::make_shared<testing::FakeLedgerStore>();
        ActivityLedger::RecordingPaste decorator(paste, ActivityLedger(rowStore, permissions, time), frontmost);
        paste->setOutcome(row.outcome);
        frontmost->activate(row.front ? std::optional<RunningAppHandle>(RunningAppHandle{7, *row.front}) : std::nullopt);

        // The caller gets the inner service's outcome unchanged, whether or not an entry is
        // written.
        EXPECT_EQ(syncWait(decorator.perform(request(row.target))), row.outcome);
        std::vector<std::optional<std::string>> recorded;
        for (const LedgerEntry& entry : rowStore->appended()) {
            EXPECT_EQ(entry.kind, Kind::pasted);
            EXPECT_EQ(entry.clip, std::nullopt);
            recorded.push_back(entry.appBundleID);
        }
        EXPECT_EQ(recorded, row.recorded);
    }
}

TEST_F(ActivityLedgerTest, AFailedPasteAndACopyToTheClipboardPassThroughUnrecorded)
{
    // The failure must come out of the decorator as it is. It stays scripted during the copy
    // below, which does not throw.
    paste->setFailure(std::make_exception_ptr(PasteError::pasteboardWriteFailed()));
    EXPECT_THROW(syncWait(recording.perform(request(editor))), PasteError);

    const PasteboardPayload payload{{PasteboardItemSnapshot{{{"public.utf8-plain-text", {'h', 'i'}}}}}};
    syncWait(recording.copyToClipboard(payload, std::nullopt));
    EXPECT_EQ(paste->copies(), std::vector<PasteboardPayload>{payload});
    // One check at the end covers both the failed paste and the copy.
    EXPECT_TRUE(store->appended().empty());
}

} // namespace
} // namespace tavlo
