#include "TavloAppCore/SubstringScanWindow.h"

#include "AppCoreTesting.h"
#include "DomainFakes/FakeClipStore.h"
#include "DomainFakes/FakeSearchSession.h"
#include "DomainFakes/SampleSummaries.h"

#include <gtest/gtest.h>

namespace tavlo::testing {
namespace {

class SubstringScanWindowTests : public AppCoreTest {
protected:
    // A library of clips 1…count, clip `count` the newest, loaded into the window.
    void load(std::uint32_t count)
    {
        for (std::uint32_t number = 1; number <= count; ++number)
            store->add(summary(number));
        run(window->reload());
    }

    // Applies the change, then lets the prime it scheduled run.
    void apply(ClipChange change)
    {
        run(window->update(std::move(change)));
        main.runUntilIdle();
    }

    std::shared_ptr<FakeClipStore> store = std::make_shared<FakeClipStore>();
    std::shared_ptr<FakeSearchSession> session = std::make_shared<FakeSearchSession>();
    std::shared_ptr<SubstringScanWindow> window = SubstringScanWindow::make(session, store, main);
};

TEST_F(SubstringScanWindowTests, ChangesMoveReplaceAndRemoveEntriesAndPrimeTheSession)
{
    load(3); // window 3, 2, 1
    EXPECT_TRUE(window->holdsAll());

    apply({ClipChange::Lifted{summary(1)}});
    EXPECT_EQ(idsOf(window->entries()), (std::vector{clip(1), clip(3), clip(2)}));
    apply({ClipChange::Inserted{summary(4)}});
    apply({ClipChange::Updated{summary(3, "edited")}});
    EXPECT_EQ(window->entries()[2]->previewText, "edited");
    apply({ClipChange::Deleted{{clip(2), clip(9)}}});

    EXPECT_EQ(idsOf(window->entries()), (std::vector{clip(4), clip(1), clip(3)}));
    EXPECT_EQ(session->lastPrimed(), idsOf(window->entries()));
    EXPECT_EQ(session->primeCount(), 5u); // the load and each of the four changes
    EXPECT_EQ(store->recentSummariesReads(), 1u);
}

// The launch does not wait for the window's first reading, so a copy's change may arrive while it
// is on its way: the copy the reading did not see is in the window all the same, primed once.
TEST_F(SubstringScanWindowTests, ACopyWhoseChangeArrivesWhileTheWindowIsFirstReadIsInIt)
{
    for (std::uint32_t number = 1; number <= 3; ++number)
        store->add(summary(number));
    store->setDuringNextRecentSummaries([this]() -> Task<void> {
        store->add(summary(4));
        ClipChange inserted{ClipChange::Inserted{summary(4)}};
        co_await window->update(std::move(inserted));
    });
    run(window->load());
    main.runUntilIdle();

    EXPECT_EQ(idsOf(window->entries()), (std::vector{clip(4), clip(3), clip(2), clip(1)}));
    EXPECT_EQ(store->recentSummariesReads(), 2u);
    EXPECT_EQ(session->primeCount(), 1u);
    EXPECT_EQ(session->lastPrimed(), idsOf(window->entries()));
}

TEST_F(SubstringScanWindowTests, ABurstOfChangesIsPrimedOnceWithTheNewestWindow)
{
    load(2);
    // Back to back, as the changes of a burst wait in the stream.
    run([](std::shared_ptr<SubstringScanWindow> burst) -> Task<void> {
        for (std::uint32_t number = 3; number <= 22; ++number) {
            ClipChange inserted{ClipChange::Inserted{summary(number)}};
            co_await burst->update(std::move(inserted));
        }
    }(window));
    main.runUntilIdle();
    EXPECT_EQ(window->entries().size(), 22u) << "the window follows every change";
    EXPECT_EQ(session->primeCount(), 2u) << "the load, then one prime for the burst";
    EXPECT_EQ(session->lastPrimed(), idsOf(window->entries()));
}

TEST_F(SubstringScanWindowTests, ChangesOutsideTheWindowNeitherChangeNorPrime)
{
    load(2);
    apply({ClipChange::Updated{summary(7)}});
    apply({ClipChange::Deleted{{clip(7), clip(8)}}});
    apply({ClipChange::Deleted{{}}});
    EXPECT_EQ(idsOf(window->entries()), (std::vector{clip(2), clip(1)}));
    EXPECT_EQ(session->primeCount(), 1u);
}

TEST_F(SubstringScanWindowTests, WindowKnowsWhetherItHoldsEveryClip)
{
    load(SubstringScanWindow::capacity - 1);
    EXPECT_TRUE(window->holdsAll());
    apply({ClipChange::Inserted{summary(90'000)}});
    EXPECT_TRUE(window->holdsAll());
    EXPECT_EQ(window->entries().size(), SubstringScanWindow::capacity);

    apply({ClipChange::Inserted{summary(90'001)}});
    EXPECT_FALSE(window->holdsAll());
    EXPECT_EQ(window->entries().size(), SubstringScanWindow::capacity);
    EXPECT_EQ(window->entries().front()->id, clip(90'001));
    EXPECT_EQ(window->entries().back()->id, clip(2)); // clip 1, the oldest, was pushed out
}

TEST_F(SubstringScanWindowTests, DeletionFromAPartialWindowReloadsBeforePriming)
{
    load(SubstringScanWindow::capacity + 1);
    EXPECT_FALSE(window->holdsAll());
    EXPECT_EQ(window->entries().back()->id, clip(2));

    run(store->delete_({clip(SubstringScanWindow::capacity + 1)}));
    apply({ClipChange::Deleted{{clip(SubstringScanWindow::capacity + 1)}}});

    EXPECT_EQ(store->recentSummariesReads(), 2u);
    EXPECT_EQ(window->entries().size(), SubstringScanWindow::capacity);
    EXPECT_EQ(window->entries().back()->id, clip(1)); // brought back in from beyond the window
    EXPECT_FALSE(window->holdsAll()); // a full answer cannot tell whether more clips exist
    EXPECT_EQ(session->lastPrimed().size(), SubstringScanWindow::capacity);
}

TEST_F(SubstringScanWindowTests, ResetWithAFailingStorePrimesTheUnchangedWindow)
{
    load(3);
    store->setRecentSummariesFailing(true);
    apply({ClipChange::Reset{}});
    EXPECT_EQ(idsOf(window->entries()), (std::vector{clip(3), clip(2), clip(1)}));
    EXPECT_TRUE(window->holdsAll());
    EXPECT_EQ(session->primeCount(), 2u);
    EXPECT_EQ(session->lastPrimed(), idsOf(window->entries()));
}

TEST_F(SubstringScanWindowTests, WithoutASessionThereIsNoWindow)
{
    const auto unprimed = SubstringScanWindow::make(nullptr, store, main);
    store->add(summary(1));
    run(unprimed->reload());
    run(unprimed->update({ClipChange::Inserted{summary(2)}}));
    EXPECT_TRUE(unprimed->entries().empty());
    EXPECT_EQ(store->recentSummariesReads(), 0u);
}

} // namespace
} // namespace tavlo::testing
