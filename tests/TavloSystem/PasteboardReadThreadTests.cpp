// The reader thread's state machine: supersession, time-outs, cancellation and stopping, with
// a read procedure the test holds up at will and time-outs on a virtual clock.
#include "Platform/Concurrency/Cancellation.h"
#include "Platform/Concurrency/ManualExecutor.h"
#include "Platform/Concurrency/Spawn.h"
#include "Platform/Concurrency/VirtualClock.h"
#include "TavloSystem/PasteboardError.h"
#include "TavloSystem/PasteboardReadJob.h"
#include "TavloSystem/PasteboardReadProcedure.h"
#include "TavloSystem/PasteboardReadThread.h"
#include "TavloSystem/PasteboardSource.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <map>
#include <mutex>
#include <semaphore>

namespace tavlo {
namespace {

using namespace std::chrono_literals;

// Holds whoever enters until the test opens it once per entrant.
class Gate {
public:
    // Entrants are numbered from 1 and the one with number n leaves once open() has been called n
    // times. The second entrant therefore stays held after one open(), and an open() made before
    // anyone enters is not lost.
    void enter(const std::string& label)
    {
        std::unique_lock lock(mutex_);
        entered_.push_back(label);
        changed_.notify_all();
        const std::size_t ticket = entered_.size();
        changed_.wait(lock, [&] { return opened_ >= ticket; });
    }
    // Counts everyone who has entered so far, including those already let go, so a test waits for
    // 2 to see the second read begin. Gives up with false after ten real seconds instead of
    // hanging.
    bool waitUntilEntered(std::size_t count)
    {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, 10s, [&] { return entered_.size() >= count; });
    }
    void open()
    {
        std::lock_guard lock(mutex_);
        ++opened_;
        // Entrants and the test wait on the same condition variable with different predicates, so
        // all of them have to be woken.
        changed_.notify_all();
    }
    std::vector<std::string> entered()
    {
        std::lock_guard lock(mutex_);
        return entered_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::string> entered_;
    std::size_t opened_ = 0;
};

// Each job's outcome in words, as it arrives.
class Outcomes {
public:
    // The callback may run on the reader thread or, if the job is already decided, inside
    // attach(). It keeps a pointer to this object, which must therefore outlive the decision.
    void watch(PasteboardReadJob& job, const std::string& name)
    {
        job.attach([this, name](PasteboardReadJob::Outcome outcome) {
            std::lock_guard lock(mutex_);
            outcomes_[name] = describe(outcome);
            changed_.notify_all();
        });
    }
    std::string waitFor(const std::string& name)
    {
        std::unique_lock lock(mutex_);
        changed_.wait_for(lock, 10s, [&] { return outcomes_.contains(name); });
        // Looked up again after the wait, since the wait may have run out; a missing outcome then
        // fails as readable text.
        return outcomes_.contains(name) ? outcomes_[name] : "no outcome";
    }
    // Does not wait, which suits checks that something is still undecided or was decided on the
    // spot.
    bool has(const std::string& name)
    {
        std::lock_guard lock(mutex_);
        return outcomes_.contains(name);
    }

    static std::string describe(const PasteboardReadJob::Outcome& outcome)
    {
        // Only the number of items is reported, which is enough to tell a full read from a partial
        // one.
        if (const auto* snapshot = std::get_if<PasteboardSnapshot>(&outcome))
            return "snapshot of " + std::to_string(snapshot->items.size());
        try {
            std::rethrow_exception(std::get<std::exception_ptr>(outcome));
        } catch (const PasteboardError& error) {
            switch (error.errorCase()) {
            case PasteboardError::Case::readTimedOut:
                // A time-out carries the items read so far, and their number is part of the text.
                return "timed out with " + std::to_string(error.partial()->items.size());
            case PasteboardError::Case::changedDuringRead:
                return "changed";
            case PasteboardError::Case::superseded:
                return "superseded";
            case PasteboardError::Case::writeFailed:
                return "write failed";
            }
        } catch (const CancellationError&) {
            return "cancelled";
        }
        return "unknown";
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::map<std::string, std::string> outcomes_;
};

// The label travels as the total byte cap, a field the fixture's procedure can read back from the
// job to name itself at the gate.
ReadPolicy policyNamed(std::int64_t label)
{
    return {1'000'000, label, {}, Duration::seconds(1)};
}

class ReadThreadTest : public ::testing::Test {
protected:
    ReadThreadTest()
    {
        // Holds at the gate before touching the job, then delivers one item without
        // representations, hence "snapshot of 1" for each finished read.
        reader = std::make_shared<PasteboardReadThread>([this](PasteboardReadJob& job) {
            gate.enter(std::to_string(job.policy().maxBytesTotal));
            job.begin(1, {"public.utf8-plain-text"});
            job.appendItem();
            job.complete();
        });
    }
    ~ReadThreadTest() override { reader->stop(); }

    std::shared_ptr<PasteboardReadJob> submit(std::int64_t label)
    {
        auto job = std::make_shared<PasteboardReadJob>(policyNamed(label), clock);
        // Watched before it is submitted, so the outcome is recorded however soon the reader
        // decides it.
        outcomes.watch(*job, std::to_string(label));
        reader->submit(job);
        return job;
    }

    Gate gate;
    Outcomes outcomes;
    VirtualClock clock;
    // Declared last and so destroyed first, ahead of the gate, outcomes and clock that its
    // procedure and jobs refer to.
    std::shared_ptr<PasteboardReadThread> reader;
};

TEST_F(ReadThreadTest, ANewerReadSupersedesTheOneWaitingNotTheOneBeingRead)
{
    submit(1);
    // Makes sure read 1 has left the waiting place before 2 arrives; otherwise 2 could supersede
    // 1.
    ASSERT_TRUE(gate.waitUntilEntered(1));
    submit(2);
    submit(3);
    // Checked while the gate is still shut: a superseded caller does not wait for the current read
    // to end.
    EXPECT_EQ(outcomes.waitFor("2"), "superseded");

    gate.open();
    EXPECT_EQ(outcomes.waitFor("1"), "snapshot of 1");
    ASSERT_TRUE(gate.waitUntilEntered(2));
    gate.open();
    EXPECT_EQ(outcomes.waitFor("3"), "snapshot of 1");
    EXPECT_EQ(gate.entered(), (std::vector<std::string>{"1", "3"}));
}

TEST_F(ReadThreadTest, ACancelledCallerLeavesAtOnceAndItsReadIsNeverDone)
{
    submit(1);
    ASSERT_TRUE(gate.waitUntilEntered(1));

    // Coroutines advance only inside runUntilIdle(), so the test decides exactly when the caller
    // asks and when it sees its cancellation.
    ManualExecutor executor;
    auto result = std::make_shared<std::string>();
    // Captures nothing: everything comes in as parameters, which are kept in the coroutine's own
    // frame while it is suspended.
    auto waitForRead = [](std::shared_ptr<PasteboardReadThread> reader, VirtualClock* clock,
                          std::shared_ptr<std::string> result) -> Task<void> {
        try {
            co_await reader->read(policyNamed(2), *clock);
            *result = "snapshot";
        } catch (const CancellationError&) {
            *result = "cancelled";
        }
    };
    TaskHandle waiting = spawn(executor, waitForRead(reader, &clock, result));
    executor.runUntilIdle();
    EXPECT_EQ(*result, "");
    waiting.cancel();
    executor.runUntilIdle();
    EXPECT_EQ(*result, "cancelled") << "while the reader is still busy with another read";

    // A caller already cancelled when it asks fails at once and still displaces the waiting read.
    submit(3);
    auto late = std::make_shared<std::string>();
    TaskHandle cancelledFirst = spawn(executor, waitForRead(reader, &clock, late));
    // Cancelled before the executor has run the task at all, so its request starts out cancelled.
    cancelledFirst.cancel();
    executor.runUntilIdle();
    EXPECT_EQ(*late, "cancelled");
    EXPECT_EQ(outcomes.waitFor("3"), "superseded");

    gate.open();
    EXPECT_EQ(outcomes.waitFor("1"), "snapshot of 1");
    submit(4);
    // The second to enter has to be 4; a cancelled read still in the queue would have taken that
    // place.
    ASSERT_TRUE(gate.waitUntilEntered(2));
    gate.open();
    EXPECT_EQ(outcomes.waitFor("4"), "snapshot of 1");
    EXPECT_EQ(gate.entered(), (std::vector<std::string>{"1", "4"})) << "cancelled reads are dropped unread";
}

TEST_F(ReadThreadTest, StoppingCancelsTheWaitingReadAndLetsTheCurrentOneFinish)
{
    submit(1);
    ASSERT_TRUE(gate.waitUntilEntered(1));
    submit(2);

    // Has to return while read 1 is held at the gate. If it waited for that read, the open() below
    // would never be reached.
    reader->stop();
    EXPECT_EQ(outcomes.waitFor("2"), "cancelled");
    gate.open();
    EXPECT_EQ(outcomes.waitFor("1"), "snapshot of 1");
    // A read submitted after the stop is not queued but cancelled, so its caller is not left
    // waiting.
    submit(3);
    EXPECT_EQ(outcomes.waitFor("3"), "cancelled");
}

TEST(PasteboardReadJobTest, DecidesOnceAndHandsAnEarlyOutcomeToTheLateCaller)
{
    VirtualClock clock;
    auto job = std::make_shared<PasteboardReadJob>(policyNamed(1), clock);
    // finish() returns true only for the call that decides the job; the snapshot offered next is
    // refused, and what is appended later does not alter the outcome.
    EXPECT_TRUE(job->finish(std::make_exception_ptr(PasteboardError::superseded())));
    EXPECT_FALSE(job->finish(PasteboardSnapshot{}));
    job->appendItem();
    job->appendRepresentation("public.html", {1});

    Outcomes outcomes;
    outcomes.watch(*job, "job");
    EXPECT_TRUE(outcomes.has("job")) << "attaching after the decision resumes at once";
    EXPECT_EQ(outcomes.waitFor("job"), "superseded");
}

// A pasteboard of three items of types "a" and "b" whose reading the test holds up at one place.
class HeldUpSource final : public PasteboardSource {
public:
    // Keeps a reference to the gate, which must outlive the source.
    HeldUpSource(Gate& gate, std::size_t heldItem, std::string heldType) : gate_(gate), heldItem_(heldItem), heldType_(std::move(heldType))
    {
    }
    std::int64_t changeCount() override { return 4; }
    ItemTypesListing itemTypes(std::int64_t, Deadline) override
    {
        return {RepresentationFetch::Status::fetched, std::vector<std::vector<std::string>>(3, {"a", "b"})};
    }
    RepresentationFetch fetch(std::size_t item, const std::string& type, std::int64_t, Deadline) override
    {
        // Only this one pair of item and type is held; what comes before it in reading order is
        // answered at once.
        if (item == heldItem_ && type == heldType_)
            gate_.enter(type);
        return {RepresentationFetch::Status::fetched, {1, 2}};
    }
    RepresentationCount count(std::size_t, const std::string&, Deadline) override { return {RepresentationFetch::Status::fetched, 2}; }

private:
    Gate& gate_;
    std::size_t heldItem_;
    std::string heldType_;
};

TEST(PasteboardReadTimeoutTest, ATimeOutKeepsTheItemsThatHaveContent)
{
    struct Case {
        std::string heldType;
        std::string expected;
    };
    // The hold is at the third item. Held at "a", it has no content yet and only the first two
    // items count; held at "b", its "a" has already arrived, which makes three.
    for (const Case& testCase : {Case{"a", "timed out with 2"}, Case{"b", "timed out with 3"}}) {
        SCOPED_TRACE(testCase.heldType);
        Gate gate;
        VirtualClock clock;
        HeldUpSource source(gate, 2, testCase.heldType);
        // The procedure uses this iteration's gate and source by reference, so the loop body must
        // not end before the read has.
        std::binary_semaphore readEnded{0};
        auto reader = std::make_shared<PasteboardReadThread>([&source, &readEnded](PasteboardReadJob& job) {
            performPasteboardRead(job, source);
            readEnded.release();
        });
        Outcomes outcomes;
        auto job = std::make_shared<PasteboardReadJob>(policyNamed(1'000'000), clock);
        outcomes.watch(*job, "read");
        reader->submit(job);
        ASSERT_TRUE(gate.waitUntilEntered(1));

        // One millisecond short of the policy's one second; the next step reaches it exactly.
        clock.advance(Duration::milliseconds(999));
        EXPECT_FALSE(outcomes.has("read"));
        clock.advance(Duration::milliseconds(1));
        EXPECT_EQ(outcomes.waitFor("read"), testCase.expected) << "decided while the read is still held up";
        gate.open();
        EXPECT_TRUE(readEnded.try_acquire_for(10s));
        reader->stop();
    }
}

} // namespace
} // namespace tavlo
