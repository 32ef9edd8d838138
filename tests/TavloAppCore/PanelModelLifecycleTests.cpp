/*
 * Drives a panel model built over fakes through construction, opening, closing, delayed deletion
 * and timed status notes. A test seeds the fake store or hands over a list of clips, acts on the
 * model, and then reads its observable values and what the fakes recorded. Work that the model
 * defers runs only when the test drains `main`, moves time on or waits through `run`, so a check
 * placed before that step sees the state still in between. Preferences that matter at construction
 * have to be set before the model is made.
 */
#include "PanelModelTesting.h"

#include "DomainFakes/FakeQueueController.h"
#include "TavloAppCore/QueueModel.h"
#include "TavloSupport/TavloPaths.h"

namespace tavlo::testing {
namespace {

// Without `expiresAt` the clip carries no deadline of its own, so whether the code is still live
// depends on `lastUsed` and the lifetime preference.
ClipSummary code(std::uint32_t number, Timestamp lastUsed, std::optional<Timestamp> expiresAt = std::nullopt)
{
    ClipSummary clip = summary(number, "123456");
    clip.sensitivity = Sensitivity::oneTimeCode;
    clip.lastUsedAt = lastUsed;
    clip.expiresAt = expiresAt;
    return clip;
}

TEST_F(PanelModelTest, ConstructionKeepsAtMostTwoHundredRecentClipsAndFocusesTheFirst)
{
    struct Case {
        std::uint32_t given;
        std::size_t warm;
        bool complete;
    };
    // The edge lies at 200. With 199 clips the list must hold everything there is, while exactly
    // 200 may have been cut off, so it counts as incomplete although nothing was dropped here.
    // With 250, the 50 oldest are left out.
    for (const Case& item : {Case{0, 0, true}, Case{199, 199, true}, Case{200, 200, false}, Case{250, 200, false}}) {
        SCOPED_TRACE(item.given);
        auto model = makeModel(recentClips(item.given));
        EXPECT_EQ(model->warm().size(), item.warm);
        EXPECT_EQ(model->warmIsComplete(), item.complete);
        EXPECT_EQ(model->results.get().size(), item.warm);
        EXPECT_EQ(model->focused.get(), item.given == 0 ? std::nullopt : std::optional<ClipID>(clip(1)));
        EXPECT_EQ(model->pasteTarget.get(), std::nullopt);
    }
}

TEST_F(PanelModelTest, ConstructionOffersTheFirstLiveCodeAndNeverListsCodes)
{
    const Timestamp now = time->now();
    // Clip 1 ran out one millisecond ago and is passed over; clip 3 has a minute left and is the
    // one offered. Neither code may enter the warm list, live or not.
    auto model = makeModel(
        {code(1, now, Timestamp(now.milliseconds - 1)), summary(2), code(3, now, Timestamp(now.milliseconds + 60'000)), summary(4)});
    EXPECT_EQ(model->oneTimeCode.get()->id, clip(3));
    EXPECT_EQ(idsOf(model->warm()), (std::vector<ClipID>{clip(2), clip(4)}));

    // A code without an expiry of its own, last used four minutes ago.
    const ClipSummary fourMinutesOld = code(5, Timestamp(now.milliseconds - 240'000));
    // The code is 240 seconds old: inside a lifetime of 300 seconds, past one of 180. A new model
    // is made in each round because the choice under test happens at construction.
    for (auto [lifetime, live] : {std::pair{OneTimeCodeLifetime::fiveMinutes, true}, std::pair{OneTimeCodeLifetime::threeMinutes, false}}) {
        preferences->oneTimeCodeLifetime.set(lifetime);
        EXPECT_EQ(makeModel({fourMinutesOld})->oneTimeCode.get().has_value(), live);
    }
}

TEST_F(PanelModelTest, AnExpiredCodeIsWithdrawnAndItsClipDeletedAtItsDeadline)
{
    const Timestamp now = time->now();
    clips->add(code(1, now, Timestamp(now.milliseconds + 90'000)));
    // The shorter lifetime is there to lose. It would withdraw the code after 60 seconds, but the
    // clip's own expiry of 90 seconds wins, so the code is still offered at 89.
    preferences->oneTimeCodeLifetime.set(OneTimeCodeLifetime::oneMinute);
    auto model = makeModel(clips->live());
    advance(Duration::seconds(89));
    EXPECT_TRUE(model->oneTimeCode.get().has_value());
    // This reaches 90 seconds exactly. The deadline itself already counts as expired, and the clip
    // must leave the store as well as the panel.
    advance(Duration::seconds(1));
    EXPECT_FALSE(model->oneTimeCode.get().has_value());
    EXPECT_EQ(clips->deletions(), (std::vector<std::vector<ClipID>>{{clip(1)}}));
}

TEST_F(PanelModelTest, AnEqualWriteNotifiesNobody)
{
    auto model = makeModel(recentClips(3), AppIdentity{"a", "A"});
    // Both observers share one counter. The equal paste target adds nothing, the first status adds
    // one and its repeat adds nothing, which makes 1. The total also shows that observing does not
    // report the current value at once.
    int notified = 0;
    auto targetWatch = model->pasteTarget.observe([&](const auto&) { ++notified; });
    auto statusWatch = model->status.observe([&](const auto&) { ++notified; });
    model->pasteTarget.set(AppIdentity{"a", "A"});
    model->flashStatus(PanelStatus{PanelStatus::Deleted{2}}, Duration::seconds(6));
    model->flashStatus(PanelStatus{PanelStatus::Deleted{2}}, Duration::seconds(6));
    EXPECT_EQ(notified, 1);
}

TEST_F(PanelModelTest, ATabChangeAndABeginQueryEachSendOneRequest)
{
    auto model = makeModel(recentClips(3));
    model->setPanelScope(PanelScope::pinned());
    // Requests go out from work queued on `main`, so nothing can be counted before it is drained.
    main.runUntilIdle();
    ASSERT_EQ(session->calls().size(), 1u);
    EXPECT_EQ(session->calls()[0].scope, SearchScope(SearchScope::Case::pinned));
    EXPECT_EQ(session->calls()[0].scopeSort, PinboardSort::manual);

    // Scope and text change together here. Handling them as two separate changes could send a
    // request for the new scope with the old text, or two requests in place of one.
    model->beginQuery(PanelScope::history(), "invoice");
    main.runUntilIdle();
    ASSERT_EQ(session->calls().size(), 2u);
    EXPECT_EQ(session->calls()[1].text, "invoice");
    EXPECT_EQ(session->calls()[1].scope, SearchScope(SearchScope::Case::history));
}

TEST_F(PanelModelTest, TheQueryIsRestoredOnlyWithinTheSearchMemoryWindow)
{
    // The window is open at its far end: 29,999 ms after closing the query comes back, at 30,000
    // ms it is gone.
    for (auto [after, restores] : {std::pair{Duration::milliseconds(29'999), true}, std::pair{Duration::seconds(30), false}}) {
        auto model = makeModel(recentClips(3));
        model->open(PanelOpenSource{PanelOpenSource::Hotkey{}});
        model->setQueryText("invoice");
        model->close(PanelCloseReason::escape);
        time->advance(after);
        model->open(PanelOpenSource{PanelOpenSource::Hotkey{}});
        EXPECT_EQ(model->queryText.get(), restores ? "invoice" : "");
        EXPECT_EQ(model->didRestoreQuery.get(), restores);
    }
}

// Enter after reopening pastes the newest clip: an empty history query brings the warm list back
// with the focus at its top, whatever was focused when the panel closed.
TEST_F(PanelModelTest, ARestoredEmptyQueryFocusesTheNewestClip)
{
    auto model = makeModel(recentClips(3));
    model->open(PanelOpenSource{PanelOpenSource::Hotkey{}});
    // Focus is moved off the top row so that a model which merely kept its old focus would fail
    // the check below.
    model->focusClip(clip(2));
    model->close(PanelCloseReason::pasted);
    time->advance(Duration::seconds(5));
    model->open(PanelOpenSource{PanelOpenSource::Hotkey{}});
    // Five seconds is well inside the restore window, yet an empty query does not count as
    // restored.
    EXPECT_FALSE(model->didRestoreQuery.get());
    EXPECT_EQ(model->focused.get(), model->results.get().front().id);
    EXPECT_TRUE(model->selection.get().empty());
}

TEST_F(PanelModelTest, TheOpeningSourceDecidesTheQuery)
{
    const PinboardID board(numberedUUID(77));
    struct Case {
        const char* name;
        PanelOpenSource source;
        PanelScope scope;
        std::string text;
    };
    // A source that brings its own text or board overrides the remembered query, and a peek starts
    // afresh in the history. The others, including a link without text, bring back "kept" in the
    // pinned scope.
    const std::vector<Case> cases{
        {"link with text", {PanelOpenSource::URLScheme{"word"}}, PanelScope::history(), "word"},
        {"link without text", {PanelOpenSource::URLScheme{}}, PanelScope::pinned(), "kept"},
        {"pinboard", {PanelOpenSource::Pinboard{board}}, PanelScope::pinboard(board), ""},
        {"hotkey", {PanelOpenSource::Hotkey{}}, PanelScope::pinned(), "kept"},
        {"menu bar", {PanelOpenSource::MenuBar{}}, PanelScope::pinned(), "kept"},
        {"peek", {PanelOpenSource::Peek{}}, PanelScope::history(), ""},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.name);
        auto model = makeModel(recentClips(3));
        // Each round first leaves a query behind and closes. No time passes before the next
        // opening, so a remembered query is still available and only the source can make the
        // difference.
        model->open(PanelOpenSource{PanelOpenSource::Hotkey{}});
        model->beginQuery(PanelScope::pinned(), "kept");
        model->close(PanelCloseReason::escape);
        model->open(item.source);
        EXPECT_EQ(model->panelScope.get(), item.scope);
        EXPECT_EQ(model->queryText.get(), item.text);
    }
}

TEST_F(PanelModelTest, OpeningWhileOwnTextInputHasFocusTargetsTheApplicationItself)
{
    // The model starts with another application as its target, so the check proves that opening
    // replaced it and did not just fill an empty value.
    auto model = makeModel(recentClips(1), AppIdentity{"org.gnome.TextEditor", "Text Editor"});
    shell->ownTextInputHasFocus = true;
    model->open(PanelOpenSource{PanelOpenSource::Hotkey{}});
    EXPECT_EQ(model->pasteTarget.get(), (AppIdentity{std::string(TavloPaths::bundleIdentifier), "Tavlo"}));
}

TEST_F(PanelModelTest, ClosingCommitsPendingDeletionsInOneStoreCall)
{
    int deletedCallbacks = 0;
    // Clips are added from the highest number down because the store lists the latest addition
    // first; clip 1 therefore ends up on top.
    for (std::uint32_t number = 5; number >= 1; --number)
        clips->add(summary(number));
    auto model = makeModel(clips->live());
    model->onClipsDeleted = [&] { ++deletedCallbacks; };
    const auto controller = std::make_shared<FakeQueueController>();
    std::vector<QueueEntry> queued;
    // Of the two queued clips only 2 is about to be deleted, so entry 2 must go and entry 4 must
    // stay. Entries are removed by entry ID, not by clip ID.
    for (std::uint32_t number : {2, 4})
        queued.push_back(QueueEntry{numberedUUID(number), clip(number), std::nullopt, "entry"});
    const auto queue = QueueModel::make(controller, nullptr, QueueState{false, queued, 0, {}, {}}, main, clock);
    model->queueModel = queue;
    model->open(PanelOpenSource{PanelOpenSource::Hotkey{}});
    // Hiding takes the rows off the list at once but leaves the store alone; closing the panel is
    // what starts the commit.
    model->hideForDeletion({clip(1), clip(2), clip(3)});
    EXPECT_EQ(shownIDs(*model), (std::vector<ClipID>{clip(4), clip(5)}));

    model->close(PanelCloseReason::escape);
    main.runUntilIdle();
    // One inner list holding three IDs means a single store call for the whole batch.
    EXPECT_EQ(clips->deletions(), (std::vector<std::vector<ClipID>>{{clip(1), clip(2), clip(3)}}));
    const auto entries = ledger->appended();
    ASSERT_EQ(entries.size(), 3u);
    for (const LedgerEntry& entry : entries) {
        EXPECT_EQ(entry.kind, LedgerEntry::Kind::deleted);
        // The batch shares one timestamp, so its ledger entries can be recognised as one action.
        EXPECT_EQ(entry.at, entries.front().at);
        EXPECT_EQ(entry.detail, "user");
    }
    EXPECT_EQ(idsOf(model->warm()), (std::vector<ClipID>{clip(4), clip(5)}));
    EXPECT_TRUE(model->hiddenIDs().empty());
    EXPECT_EQ(controller->commands(), (std::vector<std::string>{"removeEntry " + numberedUUID(2).uuidString()}));
    // The callback runs once for each commit, not once for each clip.
    EXPECT_EQ(deletedCallbacks, 1);
}

TEST_F(PanelModelTest, AFailedCommitShowsTheClipsAgainAndReportsIt)
{
    for (std::uint32_t number = 3; number >= 1; --number)
        clips->add(summary(number));
    clips->failDelete(0);
    auto model = makeModel(clips->live());
    model->open(PanelOpenSource{PanelOpenSource::Hotkey{}});
    model->hideForDeletion({clip(1)});
    model->close(PanelCloseReason::escape);
    main.runUntilIdle();
    EXPECT_TRUE(model->hiddenIDs().empty());
    EXPECT_EQ(model->warm().size(), 3u);
    // The ledger records only deletions that took place, so a failed one leaves no entry.
    EXPECT_TRUE(ledger->appended().empty());
    ASSERT_TRUE(model->issue.get().has_value());
    EXPECT_EQ(model->status.get(), (PanelStatus{PanelStatus::Failed{*model->issue.get()}}));
    // The failure note clears itself after two seconds.
    advance(Duration::seconds(2));
    EXPECT_EQ(model->status.get(), std::nullopt);
}

TEST_F(PanelModelTest, FinishingPendingDeletionWaitsForCommitsAlreadyUnderWay)
{
    clips->add(summary(2));
    clips->add(summary(1));
    auto model = makeModel(clips->live());
    model->open(PanelOpenSource{PanelOpenSource::Hotkey{}});
    model->hideForDeletion({clip(1)});
    model->close(PanelCloseReason::escape); // the commit starts but has not run yet
    model->open(PanelOpenSource{PanelOpenSource::Hotkey{}});
    model->hideForDeletion({clip(2)});
    // Clip 1 belongs to a commit already started and clip 2 is only hidden. Waiting for the new
    // commit alone could return with just one deletion and one ledger entry; both must be there
    // when this ends.
    run(model->finishPendingDeletion());
    EXPECT_EQ(clips->deletions().size(), 2u);
    EXPECT_EQ(ledger->appended().size(), 2u);
}

TEST_F(PanelModelTest, DeleteClipsReportsAFailedStoreDeletion)
{
    clips->add(summary(1));
    clips->failDelete(0);
    auto model = makeModel(clips->live());
    const ActionResult result = run(model->deleteClips({clip(1)}));
    // `failure()` yields a pointer that is null when the action succeeded, so the test has to stop
    // here before the next line dereferences it.
    ASSERT_NE(result.failure(), nullptr);
    EXPECT_EQ(*result.failure(), model->issue.get());
    EXPECT_TRUE(model->hiddenIDs().empty());
}

TEST_F(PanelModelTest, TheCacheIsTrimmedOnlyAfterStayingClosedForTheDelay)
{
    auto model = makeModel(recentClips(1));
    model->open(PanelOpenSource{PanelOpenSource::Hotkey{}});
    model->close(PanelCloseReason::escape);
    // Ten seconds closed is too short, and reopening must cancel the trim that is waiting.
    // Otherwise it would fire during the 60 seconds in which the panel is open.
    advance(Duration::seconds(10));
    model->open(PanelOpenSource{PanelOpenSource::Hotkey{}});
    advance(Duration::seconds(60));
    EXPECT_EQ(trimCount, 0);
    model->close(PanelCloseReason::escape);
    advance(Duration::seconds(60));
    EXPECT_EQ(trimCount, 1);
    EXPECT_EQ(capture->calls(), (std::vector<std::string>{"pollNow", "pollNow"}));
}

TEST_F(PanelModelTest, StatusesReplaceEachOtherAndClearAfterTheirOwnTime)
{
    auto model = makeModel({});
    const PanelStatus deleted{PanelStatus::Deleted{3}};
    const PanelStatus copied{PanelStatus::Copied{}};
    // Timeline: deleted at 0 s, copied at 1 s, copied again at 2 s, still shown at 3 s, gone at 4
    // s. The six-second timer of the replaced status must have no say in this.
    model->flashStatus(deleted, deleted.displayTime());
    advance(Duration::seconds(1));
    model->flashStatus(copied, copied.displayTime());
    EXPECT_EQ(model->status.get(), copied);
    advance(Duration::seconds(1));
    // The value is equal, so observers hear nothing, but the time starts over. Without that the
    // first timer would have cleared the status by the check at 3 s.
    model->flashStatus(copied, copied.displayTime()); // shown again: the timer restarts
    advance(Duration::seconds(1));
    EXPECT_EQ(model->status.get(), copied);
    advance(Duration::seconds(1));
    EXPECT_EQ(model->status.get(), std::nullopt);
    EXPECT_EQ(deleted.displayTime(), Duration::seconds(6));
}

} // namespace
} // namespace tavlo::testing
