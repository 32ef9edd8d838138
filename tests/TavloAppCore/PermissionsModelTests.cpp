/*
 * Feeds chosen permission snapshots to the model through a fake checker and compares its status,
 * the changes its observers hear and the entries in the ledger. A snapshot is read by a direct
 * refresh, by the fast or the periodic poll, or after an accessibility request, and only a
 * difference from the held status is published and recorded. Polling runs on the fixture's clock,
 * so tests move time with advance. The paste and capture answers are checked on models built
 * straight from a status.
 */
#include "DomainFakes/FakeLedgerStore.h"
#include "Platform/Concurrency/ThreadPool.h"
#include "SystemFakes/FakePermissionChecker.h"
#include "TavloAppCore/AppCoreTesting.h"
#include "TavloAppCore/PermissionsModel.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

using Access = PasteboardAccessState;

// The status each model in the fixture starts from, so the recorded changes are differences from
// this one.
const PermissionStatus granted{true, true, Access::allowed};

// A checker that answers from another thread, as the desktop's probes do, so that two refreshes
// really wait at the same time.
class ThreadedChecker final : public PermissionChecking {
public:
    explicit ThreadedChecker(std::shared_ptr<testing::FakePermissionChecker> fake) : fake_(std::move(fake)) { }
    Task<PermissionStatus> trustSnapshot() override
    {
        // Moving to a pool thread makes the refresh wait before it has its answer, which lets a
        // second refresh begin in the meantime. The fake is then asked from that pool thread and
        // not from the main queue.
        co_await ThreadPool::shared().schedule();
        co_return co_await fake_->trustSnapshot();
    }
    Task<void> requestAccessibility() override { return fake_->requestAccessibility(); }
    Task<void> open(PrivacyPane pane) override { return fake_->open(pane); }
    bool canOpen(PrivacyPane pane) const override { return fake_->canOpen(pane); }

private:
    std::shared_ptr<testing::FakePermissionChecker> fake_;
};

class PermissionsModelTest : public testing::AppCoreTest {
protected:
    ~PermissionsModelTest() override
    {
        // The model is released before the queue is drained, so that work it left behind ends
        // while the checker, ledger and observer list still exist.
        model.reset();
        main.runUntilIdle();
    }

    std::shared_ptr<PermissionsModel> makeModel(std::shared_ptr<PermissionChecking> withChecker)
    {
        auto made = PermissionsModel::make(granted, {std::move(withChecker), ledger, time}, main, clock);
        // Assigning the subscription replaces the one to an earlier model, so changes counts what
        // the newest model publishes. The observer writes to the fixture, which therefore has to
        // outlive it.
        changesObservation = made->status.observe([this](const PermissionStatus& status) { changes.push_back(status); });
        return made;
    }

    std::shared_ptr<testing::FakePermissionChecker> checker = std::make_shared<testing::FakePermissionChecker>();
    std::shared_ptr<testing::FakeLedgerStore> ledger = std::make_shared<testing::FakeLedgerStore>();
    std::vector<PermissionStatus> changes;
    Subscription changesObservation;
    // Members are initialised in the order they are declared, and makeModel uses the checker, the
    // ledger, the changes list and the subscription, so this one has to stay last.
    std::shared_ptr<PermissionsModel> model = makeModel(checker);
};

TEST_F(PermissionsModelTest, EachChangeIsRecordedOnceNamingOnlyWhatChanged)
{
    struct Case {
        PermissionStatus read;
        std::vector<std::string> recorded;
    };
    // The rows form a sequence, each compared with the status the row before left. The third
    // records accessibility=true only because the second turned it off. The last goes from {true,
    // false, ask} to {false, true, notYetAsked}, so all three parts change and share one entry.
    const std::vector<Case> cases{
        {granted, {}},
        {{false, true, Access::allowed}, {"accessibility=false"}},
        {{true, true, Access::allowed}, {"accessibility=true"}},
        {{true, true, Access::denied}, {"pasteboard=denied"}},
        {{true, false, Access::ask}, {"postEvents=false,pasteboard=ask"}},
        {{false, true, Access::notYetAsked}, {"accessibility=false,postEvents=true,pasteboard=notYetAsked"}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.recorded.empty() ? "unchanged" : row.recorded[0]);
        const std::size_t entriesBefore = ledger->appended().size();
        const std::size_t changesBefore = changes.size();
        checker->setStatus(row.read);
        run(model->refresh());

        const std::vector<std::string> details = ledger->details();
        EXPECT_EQ(std::vector<std::string>(details.begin() + static_cast<std::ptrdiff_t>(entriesBefore), details.end()), row.recorded);
        // A row expects either no entry or one, so the size of its list is also the number of
        // changes observers should hear.
        EXPECT_EQ(changes.size() - changesBefore, row.recorded.size());
        EXPECT_EQ(model->status.get(), row.read);
    }
    EXPECT_EQ(ledger->appended().back().kind, LedgerEntry::Kind::permissionChanged);
}

TEST_F(PermissionsModelTest, TwoRefreshesWaitingAtOnceRecordTheirChangeOnce)
{
    model = makeModel(std::make_shared<ThreadedChecker>(checker));
    checker->setStatus({true, true, Access::denied});
    testing::Pending<void> periodic(main, model->refresh());
    testing::Pending<void> fast(main, model->refresh());
    // Both refreshes are under way before either is waited for. The checker is asked twice, but
    // whichever answer comes second finds the status already at denied and must add neither an
    // entry nor a change.
    ASSERT_TRUE(runUntil([&] { return periodic.hasEnded() && fast.hasEnded(); }));
    EXPECT_EQ(checker->trustSnapshotQuestions(), 2);
    EXPECT_EQ(ledger->details(), std::vector<std::string>{"pasteboard=denied"});
    EXPECT_EQ(changes.size(), 1u);
}

TEST_F(PermissionsModelTest, AFastPollReplacesTheLastAndStopsWithoutTheSlowOne)
{
    model->startPeriodicPolling(Duration::seconds(600));
    model->startPolling(Duration::milliseconds(500));
    model->startPolling(Duration::seconds(1));
    advance(Duration::seconds(10), Duration::milliseconds(500));
    // Ten seconds at one question a second make 10. Had the 500 ms poll gone on as well, it would
    // have added 20 more. The periodic poll has not come due yet.
    EXPECT_EQ(checker->trustSnapshotQuestions(), 10);

    model->stopPolling();
    // 10 and 590 seconds reach the periodic poll's 600, which asks the eleventh question and shows
    // that stopPolling left it running.
    advance(Duration::seconds(590));
    EXPECT_EQ(checker->trustSnapshotQuestions(), 11);
}

TEST_F(PermissionsModelTest, OnlyTheAccessibilityRequestRefreshes)
{
    checker->setStatus({true, true, Access::ask});
    run(model->requestAccess(PrivacyPane::pasteFromOtherApps));
    EXPECT_EQ(checker->openedPanes(), std::vector<PrivacyPane>{PrivacyPane::pasteFromOtherApps});
    // The checker already answers ask, but opening this pane reads no snapshot, so the model still
    // holds the starting status until the accessibility request below refreshes it.
    EXPECT_EQ(model->status.get(), granted);
    run(model->requestAccessibility());
    EXPECT_EQ(checker->accessibilityRequests(), 1);
    EXPECT_EQ(model->status.get(), (PermissionStatus{true, true, Access::ask}));
}

TEST_F(PermissionsModelTest, PastingHingesOnPostingKeyEventsNotOnAccessibility)
{
    struct Case {
        PermissionStatus status;
        bool canPaste;
        bool needsAttention;
        PasteboardCaptureMode mode;
    };
    // The first two rows swap the two key permissions: without accessibility pasting still works
    // and nothing needs attention, without posting it is the reverse. The others vary pasteboard
    // access alone, which changes the capture mode but never stops pasting. Only ask and denied
    // call for attention; unknown counts as normal capture.
    const std::vector<Case> cases{
        {{false, true, Access::allowed}, true, false, PasteboardCaptureMode::normal},
        {{true, false, Access::allowed}, false, true, PasteboardCaptureMode::normal},
        {{true, true, Access::unknown}, true, false, PasteboardCaptureMode::normal},
        {{true, true, Access::notYetAsked}, true, false, PasteboardCaptureMode::waitingForOnboarding},
        {{true, true, Access::ask}, true, true, PasteboardCaptureMode::indicatorOnly},
        {{true, true, Access::denied}, true, true, PasteboardCaptureMode::blocked},
    };
    for (const Case& row : cases) {
        const auto shown = PermissionsModel::preview(row.status);
        EXPECT_EQ(shown->canPostKeystrokes(), row.canPaste);
        EXPECT_EQ(shown->needsAttention(), row.needsAttention);
        EXPECT_EQ(shown->pasteboardCaptureMode(), row.mode);
    }
}

} // namespace
} // namespace tavlo
