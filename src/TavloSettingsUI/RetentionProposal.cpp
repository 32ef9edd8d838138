/*
 * Turns a pick in a retention picker into an edited copy of the stored policy and decides where
 * that copy goes. One that is not stricter goes straight to the store; a stricter one is published
 * as pending while a detached task counts the clips. Confirming or cancelling clears both the
 * pending policy and its count.
 */
#include "TavloSettingsUI/RetentionProposal.h"

#include "Platform/Concurrency/MainExecutor.h"
#include "Platform/Concurrency/Spawn.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/CaptureStatusModel.h"
#include "TavloSettings/Preferences.h"
#include "TavloSettingsUI/SettingsChoices.h"
#include "TavloSettingsUI/SettingsUIStrings.h"

namespace tavlo::settingsui {

std::shared_ptr<RetentionProposal> RetentionProposal::make(SettingBinding<RetentionPolicy> stored, Counter count, MainExecutor& main)
{
    // Shared ownership is required: propose passes weak_from_this to the counting task.
    return std::make_shared<RetentionProposal>(Private{}, std::move(stored), std::move(count), main);
}

std::shared_ptr<RetentionProposal> RetentionProposal::forApp(AppModel& app, MainExecutor& main)
{
    // Held weakly so that the counter does not keep the model alive; once the model is gone the
    // answer is no count.
    std::weak_ptr<CaptureStatusModel> capture = app.capture;
    Counter count = [capture](RetentionPolicy policy) -> Task<std::optional<std::int64_t>> {
        const auto model = capture.lock();
        if (!model)
            co_return std::nullopt;
        co_return co_await model->countExpirable(std::move(policy));
    };
    return make(SettingBinding<RetentionPolicy>::to(app.preferences->retention), std::move(count), main);
}

RetentionProposal::RetentionProposal(Private, SettingBinding<RetentionPolicy> stored, Counter count, MainExecutor& main)
    : stored_(std::move(stored)), count_(std::move(count)), main_(&main)
{
}

void RetentionProposal::proposeKeepHistory(KeepHistoryChoice choice)
{
    propose([choice](RetentionPolicy& policy) { policy.maxAge = maxAge(choice); });
}

void RetentionProposal::proposeKeepAtMost(KeepAtMostChoice choice)
{
    propose([choice](RetentionPolicy& policy) { policy.maxCount = maxCount(choice); });
}

void RetentionProposal::proposeSecretLifetime(SecretLifetimeChoice choice)
{
    propose([choice](RetentionPolicy& policy) { policy.sensitiveMaxAge = sensitiveMaxAge(choice); });
}

void RetentionProposal::propose(const std::function<void(RetentionPolicy&)>& edit)
{
    const RetentionPolicy current = stored_.get();
    RetentionPolicy proposed = current;
    edit(proposed);
    if (proposed == current)
        return;
    if (!isStricter(proposed, current)) {
        stored_.set(std::move(proposed));
        return;
    }
    // The old count goes first, so an observer of the new pending policy does not read a number
    // that belonged to an earlier one.
    count.set(std::nullopt);
    pending.set(proposed);
    spawnDetached(*main_, countFor(weak_from_this(), count_, std::move(proposed)));
}

// The counter is taken by value because a lambda coroutine reads its captures from the closure,
// which must live until the count is done.
Task<void> RetentionProposal::countFor(std::weak_ptr<RetentionProposal> proposal, Counter count, RetentionPolicy policy)
{
    const std::optional<std::int64_t> result = co_await count(policy);
    const auto self = proposal.lock();
    // With 7 days picked and then 1 day, the 7-day count finds 1 day pending and is dropped.
    if (self && self->pending.get() == policy)
        self->count.set(result);
}

void RetentionProposal::confirm()
{
    if (const std::optional<RetentionPolicy> policy = pending.get())
        stored_.set(*policy);
    pending.set(std::nullopt);
    count.set(std::nullopt);
}

void RetentionProposal::cancel()
{
    pending.set(std::nullopt);
    count.set(std::nullopt);
}

std::string RetentionProposal::message(std::optional<std::int64_t> count, const Locale& locale)
{
    // Tests for a missing count, not for zero: a count of 0 still gives a sentence.
    if (!count)
        return {};
    return SettingsUIStrings::shared().formatCount("settings.history.deleteCount %lld", *count, locale) + " ";
}

} // namespace tavlo::settingsui
