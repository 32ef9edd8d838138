// The paste queue's controller: one load before anything else, the queue's operations on their
// edge cases, and saves that follow behind the caller, newest state first.
#include "DomainFakes/FakeQueueStore.h"
#include "Platform/Concurrency/ManualExecutor.h"
#include "TavloQueue/QueueController.h"
#include "TavloQueue/QueueFragment.h"
#include "TavloStorage/LibraryFixture.h"
#include "TavloStorage/QueueRepository.h"
#include "TestSupport/CapturedLog.h"
#include "TestSupport/ManualTimeSource.h"
#include "TestSupport/PendingTask.h"
#include "TestSupport/StreamRecorder.h"

#include <gtest/gtest.h>

#include <array>

namespace tavlo {
namespace {

using AfterPaste = QueueState::AfterPasteAction;
using testing::Pending;

// An entry named by one letter, with the letter as its text and label.
QueueEntry entry(char name)
{
    // The identifier is zero except for the letter in its last byte, so a test can build the same
    // entry again to name it by identifier or to compare it with a result.
    std::array<std::uint8_t, 16> bytes{};
    bytes[15] = static_cast<std::uint8_t>(name);
    return QueueEntry{*UUID::fromBytes(bytes), std::nullopt,
                      PasteboardPayload{{PasteboardItemSnapshot{{{"public.utf8-plain-text", {std::uint8_t(name)}}}}}},
                      std::string(1, name)};
}

// A repeated letter gives two entries with the same identifier, which is how the tests make
// duplicates: "ABA" is three entries, two of them equal.
std::vector<QueueEntry> entries(std::string_view names)
{
    std::vector<QueueEntry> made;
    for (const char name : names)
        made.push_back(entry(name));
    return made;
}

// Joins the labels without a separator, so for one-letter entries a single string comparison
// checks which entries are there and in what order.
std::string names(std::span<const QueueEntry> entries)
{
    std::string text;
    for (const QueueEntry& each : entries)
        text += each.label;
    return text;
}

// Nothing is checked or corrected here: the tests rely on building states with repeats or with a
// cursor out of range, such as saved("AB", 9).
QueueState saved(std::string_view entryNames, std::int64_t cursor, QueueOrder order = QueueOrder::fifo)
{
    return QueueState{false, entries(entryNames), cursor, order, AfterPaste::none};
}

// The test and the controller share one executor, and nothing on it runs until the test drives it.
// The members depend on their order: the controller is built last from the store, the time source
// and the executor, and so it is destroyed before them.
class QueueControllerTest : public ::testing::Test {
protected:
    // The readers a test leaves end on the executor.
    ~QueueControllerTest() override { main.runUntilIdle(); }

    // Drives the task on the shared executor and hands back its result, so a test can write an
    // operation like a plain call. Other work waiting on that executor may run along with it.
    template <typename T> T run(Task<T> task) { return testing::runToEnd(main, std::move(task)); }
    // The queue with these entries, the first `delivered` of them pasted.
    void fill(std::string_view entryNames, int delivered = 0, QueueOrder order = QueueOrder::fifo)
    {
        // This takes effect although the fixture has already made the controller, because the load
        // does not happen before the executor runs. After the load a new fill is not seen, since a
        // controller loads once; a test that fills again must also make a new controller.
        store->setSaved(saved(entryNames, delivered, order));
    }
    // Asks through an ordinary operation, so it also completes the load if that has not happened
    // yet. Some tests call it for that effect alone and drop the result.
    QueueState now() { return run(queue->state()); }

    testing::CapturedLog log;
    ManualExecutor main;
    std::shared_ptr<testing::FakeQueueStore> store = std::make_shared<testing::FakeQueueStore>();
    std::shared_ptr<testing::ManualTimeSource> time = std::make_shared<testing::ManualTimeSource>(Timestamp(1'700'000'000'000));
    std::shared_ptr<QueueController> queue = QueueController::make(store, time, main);
};

TEST_F(QueueControllerTest, TheSavedQueueIsReadOnceAndEveryOperationWaitsForIt)
{
    fill("AB", 1);
    // The closed gate holds the load back, so the subscription and both operations arrive while
    // there is no loaded queue to work on.
    store->loadGate.close();
    testing::StreamRecorder<QueueState> published(main, queue->stateChanges());
    Pending<std::optional<QueueEntry>> next(main, queue->peekNext());
    Pending<void> adding(main, queue->enqueueEntries(entries("C")));
    main.runUntilIdle();
    EXPECT_FALSE(next.hasEnded());
    EXPECT_FALSE(adding.hasEnded());

    store->loadGate.open();
    main.runUntilIdle();
    // The saved cursor is 1, so B is next. An answer taken before the load would have come from an
    // empty queue and held no entry.
    EXPECT_EQ(next.result(), entry('B')) << "the saved queue, not the empty one";
    EXPECT_EQ(names(now().entries), "ABC");
    EXPECT_EQ(store->loadCount(), 1);
    // The two values are the loaded AB and then ABC after the addition; peeking changes nothing
    // and adds none.
    ASSERT_EQ(published.values().size(), 2u);
    EXPECT_EQ(names(published.values()[0].entries), "AB") << "a subscriber gets the loaded state";
}

TEST_F(QueueControllerTest, AFailedLoadStartsEmptyAndTheFirstChangeReplacesTheStoredQueue)
{
    // Must be set before the executor first runs, because the load happens then.
    store->setFailing(true);
    testing::StreamRecorder<QueueState> published(main, queue->stateChanges());
    main.runUntilIdle();
    ASSERT_EQ(published.values().size(), 1u);
    EXPECT_TRUE(published.values()[0].entries.empty());
    EXPECT_EQ(log.messages("queue"), std::vector<std::string>{"Loading the saved queue failed: <private>"});

    // The store works again from here, but the controller goes on from its empty state. The save
    // therefore holds A alone and overwrites whatever was stored.
    store->setFailing(false);
    run(queue->enqueueEntries(entries("A")));
    run(queue->flushSaves());
    ASSERT_EQ(store->saves().size(), 1u);
    EXPECT_EQ(names(store->saves()[0].entries), "A");
    EXPECT_EQ(store->loadCount(), 1) << "a failed load is not tried again";
}

TEST_F(QueueControllerTest, LoadedStatesLoseRepeatedEntriesAndKeepTheirCursorInRange)
{
    struct Case {
        const char* name;
        QueueState loaded;
        std::string entries;
        std::int64_t cursor;
    };
    // The cursor counts delivered entries, so it drops by one for a repeat removed in front of it.
    // In ABAC with cursor 3 the second A goes, 3 becomes 2, and C is still next. In ABCB with
    // cursor 1 the second B lies behind the cursor, which stays at 1. Cursors out of range are
    // clamped: 9 becomes 2, the number of entries, and -3 becomes 0.
    const std::vector<Case> cases{
        {"a repeat before the cursor", saved("ABAC", 3), "ABC", 2},
        {"a repeat after the cursor", saved("ABCB", 1), "ABC", 1},
        {"a cursor beyond the end", saved("AB", 9), "AB", 2},
        {"a negative cursor", saved("AB", -3), "AB", 0},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const QueueState normalized = QueueController::normalizeLoaded(testCase.loaded);
        EXPECT_EQ(names(normalized.entries), testCase.entries);
        EXPECT_EQ(normalized.cursor, testCase.cursor);
    }
}

TEST_F(QueueControllerTest, AddedEntriesTakeTheirPlaceByOrder)
{
    struct Case {
        const char* name;
        QueueState before;
        std::vector<std::vector<QueueEntry>> additions;
        std::string pending;
    };
    // With lifo an addition goes in at the front of what is pending, and a list goes in entry by
    // entry, so its last entry ends up first: adding A and then B before X gives BAX. With fifo
    // additions go to the end. A repeat within one list is dropped after its first occurrence.
    const std::vector<Case> cases{
        {"first in, first out", saved("", 0), {entries("A"), entries("B"), entries("C")}, "ABC"},
        {"last in, first out", saved("", 0, QueueOrder::lifo), {entries("A"), entries("B"), entries("C")}, "CBA"},
        {"the newest is next", saved("CBA", 0, QueueOrder::lifo), {entries("D")}, "DCBA"},
        {"a list goes in before the next entry", saved("X", 0, QueueOrder::lifo), {entries("AB")}, "BAX"},
        {"a repeat within the list", saved("", 0), {entries("ABA")}, "AB"},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        store->setSaved(testCase.before);
        // The controller from the fixture or from the previous case would keep its own state, so
        // each case makes a new one after the store has been set.
        queue = QueueController::make(store, time, main);
        // Passes the order the case was saved with, so that starting to collect leaves the
        // prepared order as it is. Adding must not end collecting, which the last check of the
        // loop looks at.
        run(queue->startCollecting(testCase.before.order));
        for (const std::vector<QueueEntry>& addition : testCase.additions)
            run(queue->enqueueEntries(addition));
        EXPECT_EQ(names(now().pending()), testCase.pending);
        EXPECT_TRUE(now().isCollecting);
    }
}

TEST_F(QueueControllerTest, EntriesThatAreKnownOrEmptyAreNotAddedAndNothingIsPublished)
{
    fill("AB", 1);
    testing::StreamRecorder<QueueState> published(main, queue->stateChanges());
    main.runUntilIdle();
    QueueEntry nothing = entry('N');
    nothing.payload.reset();
    // A lies before the cursor, so an entry that was already delivered still counts as known. N
    // has a new identifier, so only its missing payload can keep it out.
    run(queue->enqueueEntries({entry('A'), nothing}));
    main.runUntilIdle();
    // The one value is the loaded state; a second would mean that an addition without effect was
    // published.
    EXPECT_EQ(published.values().size(), 1u);
    EXPECT_EQ(names(now().entries), "AB");
}

TEST_F(QueueControllerTest, AddingToAFinishedQueueStartsAfreshAndForgetsTheEndedOne)
{
    fill("AB", 2);
    // The cursor is 2 of 2, so nothing is pending and the queue counts as finished. C replaces A
    // and B and the cursor goes back to 0, where plain appending would give ABC with cursor 2.
    run(queue->enqueueEntries(entries("C")));
    EXPECT_EQ(names(now().entries), "C") << "the delivered entries go";
    EXPECT_EQ(now().cursor, 0);

    run(queue->end());
    run(queue->enqueueEntries(entries("D")));
    // D is removed again so that the queue is empty when the restore is tried. The refusal then
    // comes from the forgotten queue and not from an entry standing in the way.
    run(queue->removeEntry(entry('D').id));
    EXPECT_FALSE(run(queue->restoreEnded())) << "the ended queue can no longer come back";
}

TEST_F(QueueControllerTest, AdvancingDeliversAndSteppingBackUndoesIt)
{
    run(queue->startCollecting(QueueOrder::fifo));
    run(queue->enqueueEntries(entries("AB")));
    EXPECT_EQ(run(queue->advance()), entry('A'));
    EXPECT_FALSE(now().isCollecting) << "delivering ends collecting";
    // Stepping back returns the entry that has become pending again, the same one the last advance
    // delivered. At cursor 0 there is nothing to undo and the result is empty.
    EXPECT_EQ(run(queue->stepBack()), entry('A'));
    EXPECT_EQ(now().cursor, 0);
    EXPECT_EQ(run(queue->stepBack()), std::nullopt);
    EXPECT_EQ(run(queue->advance()), entry('A'));
    EXPECT_EQ(run(queue->advance()), entry('B'));

    // The recorder subscribes after both entries are delivered, so its first value is the state
    // with cursor 2. Advancing and peeking at the end must add nothing to it.
    testing::StreamRecorder<QueueState> published(main, queue->stateChanges());
    main.runUntilIdle();
    EXPECT_EQ(run(queue->advance()), std::nullopt);
    EXPECT_EQ(run(queue->peekNext()), std::nullopt);
    main.runUntilIdle();
    EXPECT_EQ(published.values().size(), 1u) << "nothing changed, nothing published";
}

TEST_F(QueueControllerTest, EntriesAreTakenOutOfTurnRemovedAndUpdatedByIdentifier)
{
    fill("XABCD", 1);
    // C is taken although A is next; A, B and D stay pending in their order.
    EXPECT_EQ(run(queue->takeEntry(entry('C').id)), entry('C'));
    EXPECT_EQ(names(now().pending()), "ABD");
    EXPECT_EQ(run(queue->takeEntry(entry('X').id)), std::nullopt) << "delivered already";

    // Removing a delivered entry moves those behind it up by one, so the cursor must go down with
    // them. If it stayed, A would be skipped without having been pasted.
    EXPECT_TRUE(run(queue->removeEntry(entry('X').id)));
    EXPECT_EQ(names(now().pending()), "ABD") << "removing a delivered entry keeps the next one";
    EXPECT_TRUE(run(queue->removeEntry(entry('A').id)));
    EXPECT_EQ(run(queue->peekNext()), entry('B'));
    EXPECT_FALSE(run(queue->removeEntry(entry('Z').id)));

    // The update finds its target by identifier, and entry('B') builds the same identifier again,
    // so only the label differs from the queued entry.
    QueueEntry renamed = entry('B');
    renamed.label = "b";
    EXPECT_TRUE(run(queue->updateEntry(renamed)));
    EXPECT_EQ(names(now().pending()), "bD");
    EXPECT_FALSE(run(queue->updateEntry(entry('Z'))));
}

TEST_F(QueueControllerTest, MovesCountFromTheNextEntryAndInvalidMovesChangeNothing)
{
    struct Case {
        const char* name;
        std::set<std::int64_t> offsets;
        std::int64_t destination;
        std::string entries;
    };
    // Offsets and destination count from the cursor, so offset 0 is A and not the delivered X. The
    // destination is a gap in the list as it was before the move: A moved to gap 2 lands between B
    // and C and gives BAC. With three pending entries the offsets 0 to 2 and the destinations 0 to
    // 3 are valid, and 3 means the end.
    const std::vector<Case> cases{
        {"the next one two places on", {0}, 2, "XBAC"},
        {"the last one to the front", {2}, 0, "XCAB"},
        {"two to the end", {0, 2}, 3, "XBAC"},
        {"an offset past the end", {3}, 0, "XABC"},
        {"a destination past the end", {0}, 4, "XABC"},
        {"a negative offset", {-1}, 0, "XABC"},
        {"no offsets", {}, 0, "XABC"},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        fill("XABC", 1);
        queue = QueueController::make(store, time, main);
        run(queue->moveEntries(testCase.offsets, testCase.destination));
        EXPECT_EQ(names(now().entries), testCase.entries);
        EXPECT_EQ(now().cursor, 1);
    }
}

TEST_F(QueueControllerTest, SwitchingTheOrderReversesWhatRemains)
{
    fill("XABC", 1);
    testing::StreamRecorder<QueueState> published(main, queue->stateChanges());
    // The queue was filled with the default fifo, so this asks for the order it already has, and
    // the recorder sees the loaded state alone.
    run(queue->setOrder(QueueOrder::fifo));
    main.runUntilIdle();
    EXPECT_EQ(published.values().size(), 1u) << "the same order publishes nothing";
    run(queue->setOrder(QueueOrder::lifo));
    // The delivered X keeps its place in front of the cursor; just the pending ABC is turned
    // round.
    EXPECT_EQ(names(now().entries), "XCBA");
    EXPECT_EQ(now().cursor, 1);
}

TEST_F(QueueControllerTest, AnEndedQueueComesBackWithinTheWindow)
{
    fill("AB", 1);
    // Collecting is switched on so that the restore can show that this flag comes back along with
    // the entries and the cursor.
    run(queue->startCollecting(QueueOrder::fifo));
    run(queue->end());
    EXPECT_TRUE(now().entries.empty());
    // Four seconds after the end a restore still works, and below, after five, it no longer does.
    time->advance(Duration::seconds(4));
    EXPECT_TRUE(run(queue->restoreEnded()));
    EXPECT_EQ(names(now().entries), "AB");
    EXPECT_EQ(now().cursor, 1);
    EXPECT_TRUE(now().isCollecting);

    run(queue->end());
    time->advance(Duration::seconds(5));
    EXPECT_FALSE(run(queue->restoreEnded()));

    run(queue->enqueueEntries(entries("C")));
    run(queue->advance());
    run(queue->end());
    // No time has passed since this end, so the window is not what refuses the restore; the queue
    // had nothing pending when it ended.
    EXPECT_FALSE(run(queue->restoreEnded())) << "a queue with every entry delivered leaves nothing to restore";
}

TEST_F(QueueControllerTest, AnEmptyIdleEndKeepsTheEarlierEndedQueue)
{
    fill("AB", 0);
    run(queue->end());
    // The second call finds an empty queue that is not collecting. If it kept that state as the
    // ended queue, it would overwrite AB and the restore would have nothing to bring back.
    run(queue->end());
    EXPECT_TRUE(run(queue->restoreEnded()));
}

TEST_F(QueueControllerTest, ARestoredQueueTakesTheCurrentOrderAndKeyAfterPaste)
{
    fill("XABC", 1);
    run(queue->end());
    // Both settings change while the queue is ended. It was put away as XABC in fifo order, so on
    // its return the pending part must be reversed to match lifo, giving XCBA, or its order and
    // its entries would contradict each other.
    run(queue->setAfterPasteAction(AfterPaste::tab));
    run(queue->setOrder(QueueOrder::lifo));
    EXPECT_TRUE(run(queue->restoreEnded()));
    EXPECT_EQ(names(now().entries), "XCBA");
    EXPECT_EQ(now().afterPaste, AfterPaste::tab);
    EXPECT_EQ(now().order, QueueOrder::lifo);
}

TEST_F(QueueControllerTest, ChangesMadeWhileASaveWaitsAreSavedTogetherAsTheNewest)
{
    // Completes the load before the gate closes, so that what follows concerns saves alone.
    now();
    store->saveGate.close();
    // Three changes lead to two saves. The state after this call is the first save and waits at
    // the gate; A and B arrive behind it and are written together as AB, with no save for A alone.
    run(queue->startCollecting(QueueOrder::fifo));
    run(queue->enqueueEntries(entries("A")));
    run(queue->enqueueEntries(entries("B")));
    EXPECT_TRUE(store->saves().empty()) << "no operation waits for storage";

    // Each pass lets one save through. The executor runs in between so that the first save can
    // finish and the next one can begin.
    store->saveGate.passOne();
    main.runUntilIdle();
    store->saveGate.passOne();
    main.runUntilIdle();
    run(queue->flushSaves());
    ASSERT_EQ(store->saves().size(), 2u);
    EXPECT_TRUE(store->saves()[0].entries.empty());
    EXPECT_EQ(names(store->saves()[1].entries), "AB");
}

TEST_F(QueueControllerTest, AFailedSaveIsLoggedAndTheNextChangeSavesTheWholeQueue)
{
    // The load has to succeed first: a failing store would fail it too, and its message would join
    // the one expected in the log.
    now();
    store->setFailing(true);
    run(queue->enqueueEntries(entries("A")));
    run(queue->flushSaves());
    store->setFailing(false);
    // A never reached the store, so the save after this change must write the whole queue and not
    // just the new entry. The failed attempt is missing from saves(), which is why one save is
    // expected.
    run(queue->enqueueEntries(entries("B")));
    run(queue->flushSaves());
    EXPECT_EQ(log.messages("queue"), std::vector<std::string>{"Saving the queue failed: <private>"});
    ASSERT_EQ(store->saves().size(), 1u);
    EXPECT_EQ(names(store->saves()[0].entries), "AB");
}

// Callers on executors of their own, as the models and the automation are: whatever runs on the
// callers' executors meanwhile, each change is made, published and saved on the controller's, in
// the order the operations reached it.
TEST(QueueControllerExecutorTest, OperationsTakeEffectOnTheControllersExecutorInTheOrderTheyArrive)
{
    // The controller gets an executor of its own, and the two callers run on one each, so the test
    // decides which side moves and when.
    ManualExecutor own;
    ManualExecutor first;
    ManualExecutor second;
    auto store = std::make_shared<testing::FakeQueueStore>();
    auto time = std::make_shared<testing::ManualTimeSource>(Timestamp(1'700'000'000'000));
    auto queue = QueueController::make(store, time, own);
    testing::StreamRecorder<QueueState> published(own, queue->stateChanges());
    // Completes the load and its publication, so the operations below start from a loaded, empty
    // queue.
    own.runUntilIdle();

    // Running a caller's executor brings its operation as far as the controller. The first is run
    // before the second, so A arrives before B, and both wait until the controller's executor
    // runs.
    Pending<void> early(first, queue->enqueueEntries(entries("A")));
    first.runUntilIdle();
    Pending<void> late(second, queue->enqueueEntries(entries("B")));
    second.runUntilIdle();
    own.runUntilIdle();
    // Neither caller's executor has run since the operations arrived, so changing, publishing and
    // saving cannot depend on a caller being resumed.
    ASSERT_FALSE(store->saves().empty()) << "the change waits for no caller";
    EXPECT_EQ(names(store->saves().back().entries), "AB");
    EXPECT_EQ(names(published.values().back().entries), "AB");

    // The callers are resumed in the opposite order, which may not alter the order of the entries.
    second.runUntilIdle();
    first.runUntilIdle();
    EXPECT_TRUE(early.hasEnded());
    EXPECT_TRUE(late.hasEnded());
    own.runUntilIdle();
    EXPECT_EQ(names(testing::runToEnd(own, queue->state()).entries), "AB");
    // The subscriber's stream ends with the controller, on its executor.
    queue.reset();
    own.runUntilIdle();
}

TEST(QueueControllerLibraryTest, AQueueSavedInTheLibraryComesBackInANewController)
{
    testing::LibraryFixture library;
    ManualExecutor main;
    // Both controllers share this repository and the time source, so the second can learn of the
    // queue through what the first has saved.
    auto repository = std::make_shared<QueueRepository>(library.database);
    auto time = std::make_shared<testing::ManualTimeSource>(testing::LibraryFixture::startTime);
    {
        // The inner scope lets go of the first controller before the second one is made.
        auto queue = QueueController::make(repository, time, main);
        testing::runToEnd(main, queue->enqueueEntries(QueueFragment::entries({"first", "second", "third"}, *time)));
        // Delivers "first" and leaves "second" and "third" pending. The switch to lifo then
        // reverses those two, which gives the expected "firstthirdsecond" with cursor 1.
        testing::runToEnd(main, queue->advance());
        testing::runToEnd(main, queue->setOrder(QueueOrder::lifo));
        // Saves run behind the operations, so without waiting here the last changes might not be
        // in the library when the next controller loads.
        testing::runToEnd(main, queue->flushSaves());
    }
    auto reopened = QueueController::make(repository, time, main);
    const QueueState state = testing::runToEnd(main, reopened->state());
    EXPECT_EQ(names(state.entries), "firstthirdsecond");
    EXPECT_EQ(state.cursor, 1);
    EXPECT_EQ(state.order, QueueOrder::lifo);
}

} // namespace
} // namespace tavlo
