/*
 * Tests how a RetentionProposal treats a changed retention policy: a stricter one is held as
 * pending until confirm or cancel, any other tested change is stored at once. While a policy is
 * pending, a count of the clips it would delete is fetched through CountGates and arrives only
 * when the test answers. The last test covers the sentence that tells the user this count.
 */
#include "CountGate.h"

#include "Platform/Concurrency/ManualExecutor.h"
#include "TavloSettingsUI/RetentionProposal.h"
#include "TavloSettingsUI/SettingsChoices.h"

#include <gtest/gtest.h>

namespace tavlo::settingsui {
namespace {

// Joins a stored policy, the gates and an executor to one proposal. A test proposes, runs the
// executor so the count reaches its gate, answers, and runs it again so the result is written.
class RetentionProposalTest : public ::testing::Test {
protected:
    RetentionProposalTest()
    {
        stored.set(RetentionPolicy{.sensitiveMaxAge = RetentionPolicy::defaultSensitiveMaxAge});
        proposal = RetentionProposal::make(
            SettingBinding<RetentionPolicy>::to(stored), [this](RetentionPolicy policy) { return gates.count(std::move(policy)); }, main);
    }

    void TearDown() override
    {
        // The first run lets counts that were requested but not started reach their gates, where
        // answerAll can find them. The second lets the woken tasks finish before the members go
        // away.
        main.runUntilIdle();
        gates.answerAll();
        main.runUntilIdle();
    }

    // Edits a copy, so the expected policy differs from the stored one only where the edit says.
    RetentionPolicy storedWith(const std::function<void(RetentionPolicy&)>& edit) const
    {
        RetentionPolicy policy = stored.get();
        edit(policy);
        return policy;
    }

    // Members are destroyed in reverse order, so the proposal goes before the value, gates and
    // executor it was given.
    ManualExecutor main;
    CountGates gates;
    Observable<RetentionPolicy> stored;
    std::shared_ptr<RetentionProposal> proposal;
};

TEST_F(RetentionProposalTest, HoldsAStricterChoiceWhileCountingAndStoresTheOthersAtOnce)
{
    const RetentionPolicy before = stored.get();
    proposal->proposeKeepHistory(KeepHistoryChoice::forever);
    EXPECT_EQ(stored.get(), before) << "the stored choice again: nothing happens";
    EXPECT_EQ(proposal->pending.get(), std::nullopt);

    proposal->proposeKeepHistory(KeepHistoryChoice::oneWeek);
    const RetentionPolicy week = storedWith([](RetentionPolicy& policy) { policy.maxAge = Duration::seconds(604800); });
    EXPECT_EQ(stored.get(), before) << "stricter: held";
    EXPECT_EQ(proposal->pending.get(), week);
    EXPECT_EQ(proposal->count.get(), std::nullopt) << "counting";
    main.runUntilIdle();
    gates.answer(0, 0);
    main.runUntilIdle();
    EXPECT_EQ(proposal->count.get(), 0) << "counted, even when nothing would go";

    proposal->confirm();
    EXPECT_EQ(stored.get(), week);
    EXPECT_EQ(proposal->pending.get(), std::nullopt);
    EXPECT_EQ(proposal->count.get(), std::nullopt);
    proposal->cancel();
    EXPECT_EQ(stored.get(), week) << "a dismissal after the confirmation does nothing";

    proposal->proposeKeepHistory(KeepHistoryChoice::forever);
    EXPECT_EQ(stored.get().maxAge, std::nullopt) << "more lenient: stored without a question";
    // No limit was stored, so 1000 is stricter and is held, which gives cancel something to drop.
    proposal->proposeKeepAtMost(KeepAtMostChoice::oneThousand);
    EXPECT_TRUE(proposal->pending.get());
    proposal->cancel();
    EXPECT_EQ(stored.get().maxCount, std::nullopt) << "cancelling stores nothing";
    proposal->propose([](RetentionPolicy& policy) { policy.keepPinned = !policy.keepPinned; });
    EXPECT_TRUE(stored.get().keepPinned) << "only the exemptions changed: stored at once";
    proposal->proposeSecretLifetime(SecretLifetimeChoice::likeOtherClips);
    EXPECT_EQ(stored.get().sensitiveMaxAge, std::nullopt);
    // The line before removed the secrets' own limit, so five minutes (300 seconds) is stricter
    // again and waits as pending.
    proposal->proposeSecretLifetime(SecretLifetimeChoice::fiveMinutes);
    EXPECT_EQ(proposal->pending.get()->sensitiveMaxAge, Duration::seconds(300));
}

TEST_F(RetentionProposalTest, DropsACountThatArrivesForAPolicyNoLongerPending)
{
    proposal->proposeKeepHistory(KeepHistoryChoice::oneMonth);
    proposal->proposeKeepHistory(KeepHistoryChoice::oneWeek);
    main.runUntilIdle();
    ASSERT_EQ(gates.waiting(), 2u);
    // Index 0 is the month and 1 the week. Answering the newer one first removes it and leaves the
    // month's count at index 0, to arrive late.
    gates.answer(1, 7);
    main.runUntilIdle();
    EXPECT_EQ(proposal->count.get(), 7);
    gates.answer(0, 3);
    main.runUntilIdle();
    EXPECT_EQ(proposal->count.get(), 7) << "the month's late count is not the week's";
    EXPECT_EQ(proposal->pending.get()->maxAge, Duration::seconds(604800));

    proposal->cancel();
    proposal->proposeKeepAtMost(KeepAtMostChoice::tenThousand);
    main.runUntilIdle();
    gates.answer(0, std::nullopt);
    main.runUntilIdle();
    EXPECT_EQ(proposal->count.get(), std::nullopt) << "a failed count leaves it counting";
    EXPECT_TRUE(proposal->pending.get());

    proposal->proposeKeepAtMost(KeepAtMostChoice::oneThousand);
    main.runUntilIdle();
    // Drops the fixture's reference while a count is still waiting, so its answer arrives after
    // the owner let go. Reaching the end without a crash is the check.
    proposal.reset();
    gates.answer(0, 5);
    main.runUntilIdle();
    SUCCEED() << "a count for a closed pane finds nothing to write";
}

TEST(RetentionConfirmationMessage, UsesThePluralCategoriesAndTheLocalesNumbers)
{
    EXPECT_EQ(RetentionProposal::message(std::nullopt, Locale("en_US")), "");
    EXPECT_EQ(RetentionProposal::message(0, Locale("en_US")), "This deletes 0 clips. ");
    EXPECT_EQ(RetentionProposal::message(1, Locale("en_US")), "This deletes 1 clip. ");
    EXPECT_EQ(RetentionProposal::message(2, Locale("en_US")), "This deletes 2 clips. ");
    // The number follows the German grouping, 12.345, while the sentence stays English.
    EXPECT_EQ(RetentionProposal::message(12345, Locale("de_DE")), "This deletes 12.345 clips. ");
    EXPECT_EQ(RetentionProposal::message(1, Locale("")), "This deletes 1 clip. ");
}

} // namespace
} // namespace tavlo::settingsui
