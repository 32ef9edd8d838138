// The queue model over a recording controller: what it derives from the state, the notices and
// their timers, the order in which commands reach the controller, and a model without controller.
#include "DomainFakes/FakeQueueController.h"
#include "DomainFakes/SampleSummaries.h"
#include "TavloAppCore/AppCoreTesting.h"
#include "TavloAppCore/QueueModel.h"
#include "TavloSettings/Preferences.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

using AfterPaste = QueueState::AfterPasteAction;

// The id and the label both follow from the number, so a test can name entry 2 later without
// having kept it. Without a clip it stands for a queued text.
QueueEntry entry(std::uint32_t number, std::optional<ClipID> clip = std::nullopt)
{
    return QueueEntry{testing::numberedUUID(number), clip, std::nullopt, "entry " + std::to_string(number)};
}

// Entries 1 to count, where entry n sits at index n - 1 and refers to clip n. The cursor is taken
// as given, even when negative or beyond the end, which the clamping test relies on.
QueueState queueOf(std::size_t count, std::int64_t cursor, bool collecting = false)
{
    std::vector<QueueEntry> entries;
    for (std::uint32_t number = 1; number <= count; ++number)
        entries.push_back(entry(number, testing::clip(number)));
    return QueueState{collecting, std::move(entries), cursor, QueueOrder::fifo, AfterPaste::none};
}

std::vector<std::string> labelsOf(const std::vector<QueueEntry>& entries)
{
    std::vector<std::string> labels;
    for (const QueueEntry& each : entries)
        labels.push_back(each.label);
    return labels;
}

// The coordinator's side as the model sees it: whether the app is locked, and what it was asked.
class RecordingCoordinator final : public QueuePasting {
public:
    bool locked = false;
    std::vector<std::string> calls;

    bool isAppLocked() override { return locked; }
    Task<void> pasteNext() override
    {
        calls.push_back("pasteNext");
        co_return;
    }
    Task<std::optional<PasteboardPayload>> payload(QueueEntry entry) override
    {
        calls.push_back("payload " + entry.label);
        // A payload without items still counts as found, so the model goes on to paste it.
        co_return PasteboardPayload{};
    }
    Task<void> paste(PasteboardPayload) override
    {
        calls.push_back("paste");
        co_return;
    }
};

class QueueModelTest : public testing::AppCoreTest {
protected:
    ~QueueModelTest() override
    {
        // A test may end with the gate closed and commands waiting at it. Opening it and running
        // the loop lets them finish while the controller and the preferences still exist.
        controller->gate.open();
        main.runUntilIdle();
    }

    // Models made in one test share the controller, so its commands add up over all of them unless
    // the test replaces it.
    std::shared_ptr<QueueModel> modelWith(QueueState state)
    {
        return QueueModel::make(controller, preferences, std::move(state), main, clock);
    }

    std::shared_ptr<testing::FakeQueueController> controller = std::make_shared<testing::FakeQueueController>();
    std::shared_ptr<Preferences> preferences = Preferences::inMemory();
};

TEST_F(QueueModelTest, DerivesPhaseRemainingAndNextEntryFromTheClampedCursor)
{
    struct Case {
        const char* name;
        QueueState state;
        QueuePhase phase;
        std::int64_t remaining;
    };
    // A cursor of 5 in a queue of 3 is clamped to 3, which leaves nothing; -2 is clamped to 0,
    // which leaves all three. While collecting, the phase counts all entries and ignores the
    // cursor, so it says 3 although none remain.
    const std::vector<Case> cases{
        {"empty", queueOf(0, 0), QueuePhase::none(), 0},
        {"at the start", queueOf(3, 0), QueuePhase::ready(3), 3},
        {"one delivered", queueOf(3, 1), QueuePhase::delivering(1, 3), 2},
        {"cursor beyond the end", queueOf(3, 5), QueuePhase::none(), 0},
        {"collecting beyond the end", queueOf(3, 5, true), QueuePhase::collecting(3), 0},
        {"negative cursor", queueOf(3, -2), QueuePhase::ready(3), 3},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        const auto model = QueueModel::preview(each.state, main, clock);
        EXPECT_EQ(model->phase(), each.phase);
        EXPECT_EQ(model->remainingCount(), each.remaining);
        EXPECT_EQ(static_cast<std::int64_t>(model->remainingEntries().size()), each.remaining);
        const std::optional<QueueEntry> upcoming = model->upcomingEntry();
        EXPECT_EQ(upcoming.has_value(), each.remaining > 0);
        if (upcoming) {
            // position() is the clamped cursor. With one of three delivered it is 1, the index of
            // entry 2. The lookup stays within the entries because an upcoming entry exists only
            // when some remain.
            EXPECT_EQ(*upcoming, each.state.entries[static_cast<std::size_t>(each.state.position())]);
        }
    }
}

TEST_F(QueueModelTest, ANewerNoticeOutlivesTheTimerOfTheOneItReplaced)
{
    const auto model = modelWith(queueOf(0, 0));
    model->postNotice(QueueNotice::copyMerged(), Duration::milliseconds(1500));
    advance(Duration::seconds(1), Duration::milliseconds(100));
    // Posted at 1 s, when the first notice still has 0.5 s to go. The first timer falls due at 1.5
    // s and must leave this one alone, which lasts until 5 s: it is still there at 4.9 s and gone
    // 0.1 s later.
    model->postNotice(QueueNotice::pasteFailed(), Duration::seconds(4));

    advance(Duration::milliseconds(3900), Duration::milliseconds(100));
    EXPECT_EQ(model->notice.get(), QueueNotice::pasteFailed());
    advance(Duration::milliseconds(100), Duration::milliseconds(100));
    EXPECT_EQ(model->notice.get(), std::nullopt);
}

TEST_F(QueueModelTest, ReceivingTheLastStepOfAQueueFinishesItOnce)
{
    const auto model = modelWith(queueOf(3, 2));
    model->receive(queueOf(3, 3));
    main.runUntilIdle();
    EXPECT_EQ(model->notice.get(), QueueNotice::finished(3));
    EXPECT_EQ(controller->commands(), std::vector<std::string>{"end"});

    // The same state again. The cursor does not move onto the end a second time, so no further
    // "end" is sent; the recording controller has not emptied the queue in between.
    model->receive(queueOf(3, 3));
    main.runUntilIdle();
    EXPECT_EQ(controller->commands(), std::vector<std::string>{"end"});

    advance(Duration::milliseconds(1200), Duration::milliseconds(100));
    EXPECT_EQ(model->notice.get(), std::nullopt);
}

TEST_F(QueueModelTest, OnlyACursorMovingOntoTheEndOfAQueueThatIsNotCollectingEndsIt)
{
    struct Case {
        const char* name;
        QueueState before;
        QueueState after;
        bool stepMode;
        std::optional<QueueNotice> notice;
        bool ended;
    };
    QueueState stillCollecting = queueOf(3, 3, true);
    // The end counts when the cursor moves forward onto it in a queue that has entries and is not
    // collecting. The restored queue starts from a state whose cursor 0 was also its end, and the
    // emptied one has a cursor but no entries; neither is a finish.
    const std::vector<Case> cases{
        {"last entry taken", queueOf(3, 2), queueOf(3, 3), false, QueueNotice::finished(3), true},
        {"last entry taken in step mode", queueOf(3, 2), queueOf(3, 3), true, std::nullopt, true},
        {"a step back", queueOf(3, 3), queueOf(3, 2), false, std::nullopt, false},
        {"a restored queue", queueOf(0, 0), queueOf(3, 0), false, std::nullopt, false},
        {"still collecting", queueOf(3, 2, true), stillCollecting, false, std::nullopt, false},
        {"an emptied queue", queueOf(3, 2), queueOf(0, 3), false, std::nullopt, false},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        // A new recorder for each case, in place before modelWith() hands it to the model, so that
        // commands() holds nothing from earlier cases.
        controller = std::make_shared<testing::FakeQueueController>();
        const auto model = modelWith(each.before);
        // Step mode suppresses the finished notice but not the end: the queue is still closed.
        model->isStepMode.set(each.stepMode);
        model->receive(each.after);
        main.runUntilIdle();
        // The model keeps the received state as it is, even when it asks for the end. Emptying the
        // queue is left to the state that the controller sends afterwards.
        EXPECT_EQ(model->state.get(), each.after);
        EXPECT_EQ(model->notice.get(), each.notice);
        EXPECT_EQ(controller->commands(), each.ended ? std::vector<std::string>{"end"} : std::vector<std::string>{});
    }
}

TEST_F(QueueModelTest, StoppingShowsHowManyEntriesWereNotPastedOnlyWhenSomeRemain)
{
    const auto model = modelWith(queueOf(5, 2));
    model->stop();
    main.runUntilIdle();
    // Five entries less the two delivered. The notice stays for 4 s, the same span in which the
    // end can be undone.
    EXPECT_EQ(model->notice.get(), QueueNotice::ended(3));
    EXPECT_EQ(controller->commands(), std::vector<std::string>{"end"});
    advance(Duration::seconds(4));
    EXPECT_EQ(model->notice.get(), std::nullopt);

    // Two of two delivered leave nothing to report, yet the controller is still told to end. The
    // second "end" in the list is this model's, as both share one controller.
    const auto usedUp = modelWith(queueOf(2, 2));
    usedUp->stop();
    main.runUntilIdle();
    EXPECT_EQ(usedUp->notice.get(), std::nullopt);
    EXPECT_EQ(controller->commands(), (std::vector<std::string>{"end", "end"}));
}

TEST_F(QueueModelTest, ToggleFollowsThePhase)
{
    preferences->queueOrder.set(QueueOrder::lifo);
    // The models are temporaries that the test lets go of at the end of each statement, and their
    // commands are expected all the same. No queue starts collecting in the preferred order, a
    // collecting one stops collecting, and both a ready and a half-delivered one end.
    modelWith(queueOf(0, 0))->toggle();
    modelWith(queueOf(2, 0, true))->toggle();
    modelWith(queueOf(2, 0))->toggle();
    modelWith(queueOf(2, 1))->toggle();
    main.runUntilIdle();
    EXPECT_EQ(controller->commands(), (std::vector<std::string>{"startCollecting lifo", "stopCollecting", "end", "end"}));
}

TEST_F(QueueModelTest, CommandsReachASlowControllerInTheOrderIssued)
{
    const auto model = modelWith(queueOf(3, 1));
    // The fake records a command when it arrives and then waits at the gate, so the list shows
    // what has reached the controller, not what has finished.
    controller->gate.close();
    model->start();
    model->setOrder(QueueOrder::lifo);
    model->skip();
    main.runUntilIdle();
    EXPECT_EQ(controller->commands(), std::vector<std::string>{"startCollecting fifo"});

    // Lets the first command finish, which lets exactly one more through. Sending them side by
    // side could apply the order after the step and so move past a different entry.
    controller->gate.passOne();
    main.runUntilIdle();
    EXPECT_EQ(controller->commands(), (std::vector<std::string>{"startCollecting fifo", "setOrder lifo"}));

    controller->gate.open();
    main.runUntilIdle();
    EXPECT_EQ(controller->commands(), (std::vector<std::string>{"startCollecting fifo", "setOrder lifo", "advance"}));
}

TEST_F(QueueModelTest, EnqueuedClipsAreLabelledByTitleOrPreviewButSensitiveOnesStayUnlabelled)
{
    const auto model = modelWith(queueOf(0, 0));
    ClipSummary longTitle = testing::summary(1, "preview one");
    longTitle.title = std::string(200, 'x');
    ClipSummary untitled = testing::summary(2, "preview two");
    ClipSummary sensitive = testing::summary(3, "hunter2");
    sensitive.sensitivity = Sensitivity::sensitive;
    // 119 letters, then an "e" with a combining accent as the 120th character, then two more. The
    // cut at 120 counts what a reader sees as one character: it keeps the accent with its letter
    // and drops "tc". Counting code points would have cut the accent off.
    ClipSummary accented = testing::summary(4, std::string(119, 'a') + "e\u0301tc");

    model->enqueue({longTitle, untitled, sensitive, accented});
    main.runUntilIdle();

    const std::vector<QueueEntry> entries = controller->enqueued();
    ASSERT_EQ(entries.size(), 4u);
    // The title wins over the preview and is cut from 200 to 120. The sensitive clip gets an empty
    // label, so its preview does not end up in the queue.
    EXPECT_EQ(labelsOf(entries), (std::vector<std::string>{std::string(120, 'x'), "preview two", "", std::string(119, 'a') + "e\u0301"}));
    EXPECT_EQ(entries[1].clip, testing::clip(2));
    EXPECT_FALSE(entries[1].payload);
    EXPECT_NE(entries[0].id, entries[1].id);
}

TEST_F(QueueModelTest, SettingsFollowTheOrderAndAfterPasteChoices)
{
    const auto model = modelWith(queueOf(2, 0));
    // The queue already has this order, so no command is sent, and the list below begins with the
    // after-paste action.
    model->setOrder(QueueOrder::fifo);
    model->setAfterPaste(AfterPaste::tab);
    model->setOrder(QueueOrder::lifo);
    main.runUntilIdle();

    EXPECT_EQ(preferences->queueOrder.get(), QueueOrder::lifo);
    EXPECT_EQ(preferences->queueAfterPaste.get(), AfterPaste::tab);
    EXPECT_EQ(model->afterPaste(), AfterPaste::tab);
    // The recording controller sends no state back, so the model must have changed its own copy
    // along with the preference.
    EXPECT_EQ(model->state.get().afterPaste, AfterPaste::tab);
    EXPECT_EQ(controller->commands(), (std::vector<std::string>{"setAfterPasteAction tab", "setOrder lifo"}));
}

TEST_F(QueueModelTest, RemovingTheEntriesOfDeletedClipsWaitsForTheirCommandsOnly)
{
    QueueState state = queueOf(3, 1);
    state.entries.push_back(entry(9)); // a text without a clip
    const auto model = modelWith(state);
    // Holds the start command, so that whatever is queued behind it has to wait too.
    controller->gate.close();
    model->start();

    // No entry refers to clip 7, so there is nothing to send and the call ends at once, although
    // an earlier command is still held up.
    testing::Pending<void> notQueued(main, model->removeEntries({testing::clip(7)}));
    main.runUntilIdle();
    EXPECT_TRUE(notQueued.hasEnded());

    // Entry 1 lies before the cursor and has been delivered already; it is removed like entry 3,
    // which is still to come. The call ends when both removals are through.
    testing::Pending<void> queued(main, model->removeEntries({testing::clip(1), testing::clip(3)}));
    main.runUntilIdle();
    EXPECT_FALSE(queued.hasEnded());
    controller->gate.open();
    main.runUntilIdle();
    EXPECT_TRUE(queued.hasEnded());
    EXPECT_EQ(controller->commands(),
              (std::vector<std::string>{"startCollecting fifo", "removeEntry " + testing::numberedUUID(1).uuidString(),
                                        "removeEntry " + testing::numberedUUID(3).uuidString()}));
}

TEST_F(QueueModelTest, PastingGoesThroughTheCoordinatorUnlessTheAppIsLocked)
{
    const auto model = modelWith(queueOf(3, 0));
    // Without a coordinator these two calls do nothing. In particular no entry is taken from the
    // controller, where it would be lost without a paste.
    model->pasteNext();
    model->pasteEntry(testing::numberedUUID(2));

    const auto coordinator = std::make_shared<RecordingCoordinator>();
    model->coordinator = coordinator;
    coordinator->locked = true;
    model->pasteNext();
    main.runUntilIdle();
    EXPECT_TRUE(coordinator->calls.empty());

    coordinator->locked = false;
    model->pasteNext();
    // The fake has no entry to give yet, so the take comes back empty and neither the payload nor
    // the paste is asked for. The command itself is recorded, which accounts for the first of the
    // two takes below.
    model->pasteEntry(testing::numberedUUID(2));
    main.runUntilIdle();
    controller->takenEntry = entry(2);
    model->pasteEntry(testing::numberedUUID(2));
    main.runUntilIdle();
    // The payload is fetched for the entry that the controller handed out, and the paste follows
    // only after it.
    EXPECT_EQ(coordinator->calls, (std::vector<std::string>{"pasteNext", "payload entry 2", "paste"}));
    const std::string take = "takeEntry " + testing::numberedUUID(2).uuidString();
    EXPECT_EQ(controller->commands(), (std::vector<std::string>{take, take}));
}

TEST_F(QueueModelTest, UndoingAnEndClearsTheNoticeAndAsksForTheQueueOfTheLastFourSeconds)
{
    const auto model = modelWith(queueOf(3, 1));
    model->stop();
    model->undoEnd();
    main.runUntilIdle();
    EXPECT_EQ(model->notice.get(), std::nullopt);
    // 4000 ms, the lifetime of the ended notice, so the undo reaches back as far as the notice
    // offers it. The end comes first, since there is nothing to restore before it.
    EXPECT_EQ(controller->commands(), (std::vector<std::string>{"end", "restoreEnded 4000"}));
}

TEST_F(QueueModelTest, WithoutAControllerEveryEditChangesTheStateItself)
{
    const auto model = QueueModel::preview(queueOf(4, 1), main, clock);
    std::vector<QueueState> seen;
    // Counts the published changes as well as their values. Observing does not report the current
    // state, as the empty list after the first edit shows.
    const Subscription watching = model->state.observe([&](const QueueState& state) { seen.push_back(state); });

    model->removeEntry(testing::numberedUUID(9));
    EXPECT_TRUE(seen.empty());
    model->start();
    EXPECT_TRUE(model->state.get().isCollecting);
    model->finishCollecting();
    EXPECT_FALSE(model->state.get().isCollecting);

    model->setOrder(QueueOrder::lifo);
    EXPECT_EQ(model->state.get().order, QueueOrder::lifo);
    // Entry 1 is delivered and keeps its place; the three after the cursor are reversed.
    EXPECT_EQ(labelsOf(model->state.get().entries), (std::vector<std::string>{"entry 1", "entry 4", "entry 3", "entry 2"}));

    // Positions count from the next entry and not from the start of the queue. Moving the first of
    // 4, 3, 2 to position 3 puts it at the end: 3, 2, 4.
    model->moveEntries({0}, 3);
    EXPECT_EQ(labelsOf(model->remainingEntries()), (std::vector<std::string>{"entry 3", "entry 2", "entry 4"}));
    // Only three entries remain, so position 4 lies outside and the move is ignored, without a
    // published state.
    model->moveEntries({1}, 4);
    EXPECT_EQ(labelsOf(model->remainingEntries()), (std::vector<std::string>{"entry 3", "entry 2", "entry 4"}));

    // These five need a controller or a coordinator and do nothing without one. None of them
    // publishes a state, or the count at the end would be higher.
    model->skip();
    model->back();
    model->enqueueTexts({"queued text"});
    model->enqueue({testing::summary(8)});
    model->pasteNext();
    EXPECT_EQ(model->state.get().entries.size(), 4u);

    model->start();
    // Clears the entries, the cursor and collecting one after the other, so observers see states
    // in between, such as an empty queue with the old cursor. The chosen order survives the end.
    model->stop();
    EXPECT_EQ(model->state.get(), (QueueState{false, {}, 0, QueueOrder::lifo, AfterPaste::none}));
    EXPECT_EQ(seen.size(), 8u) << "start, finish, order, move, start, then entries, cursor and collecting each";
    main.runUntilIdle();
}

TEST_F(QueueModelTest, RemovingAnEntryWithoutAControllerKeepsTheCursorOnTheSameNextEntry)
{
    struct Case {
        std::uint32_t removed;
        std::int64_t cursor;
    };
    // The cursor is at 2, so entry 3 is next. Removing entry 1 before it shifts the rest down, and
    // the cursor falls to 1 to stay on entry 3. Removing entry 3 itself leaves the cursor at 2,
    // where entry 4 has moved up.
    for (const Case& each : {Case{1, 1}, Case{3, 2}}) {
        SCOPED_TRACE(each.removed);
        const auto model = QueueModel::preview(queueOf(4, 2), main, clock);
        model->removeEntry(testing::numberedUUID(each.removed));
        EXPECT_EQ(model->state.get().cursor, each.cursor);
        EXPECT_EQ(model->state.get().entries.size(), 3u);
    }
}

} // namespace
} // namespace tavlo
