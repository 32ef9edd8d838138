/*
 * Turns a chosen span into a question, counts the clips in a detached task and starts the deletion
 * once confirmed. The observables pending and count carry the state to whoever shows the question,
 * and a request number ties each count to its question.
 */
#include "TavloSettingsUI/ForgetProposal.h"

#include "Platform/Concurrency/MainExecutor.h"
#include "Platform/Concurrency/Spawn.h"
#include "Platform/Text/Calendar.h"

#include <algorithm>

namespace tavlo::settingsui {

Duration forgetSpan(ForgetChoice choice, Timestamp now, const Calendar& calendar)
{
    switch (choice) {
    case ForgetChoice::fiveMinutes:
        return Duration::seconds(300);
    case ForgetChoice::fifteenMinutes:
        return Duration::seconds(900);
    case ForgetChoice::hour:
        return Duration::seconds(3600);
    case ForgetChoice::today:
        break;
    }
    const std::int64_t start = calendar.startOfDay(now.milliseconds).value_or(now.milliseconds);
    // Twenty seconds after midnight gives 60,000 ms, not 20,000; an unknown start of day gives a
    // difference of 0 and the same minimum.
    return Duration::milliseconds(std::max<std::int64_t>(now.milliseconds - start, 60'000));
}

std::shared_ptr<ForgetProposal> ForgetProposal::make(Actions actions, MainExecutor& main)
{
    return std::make_shared<ForgetProposal>(Private{}, std::move(actions), main);
}

ForgetProposal::ForgetProposal(Private, Actions actions, MainExecutor& main) : actions_(std::move(actions)), main_(&main)
{
}

void ForgetProposal::request(ForgetChoice choice)
{
    ++request_;
    // Cleared before the new choice is published, so the new question never starts with the
    // previous number.
    count.set(std::nullopt);
    pending.set(choice);
    // The task gets a weak pointer, so a running count does not keep the proposal alive.
    spawnDetached(*main_, countFor(weak_from_this(), request_, actions_.count(actions_.span(choice))));
}

Task<void> ForgetProposal::countFor(std::weak_ptr<ForgetProposal> proposal, std::uint64_t request,
                                    Task<std::optional<std::int64_t>> counting)
{
    const std::optional<std::int64_t> result = co_await counting;
    const auto self = proposal.lock();
    if (self && self->request_ == request && self->pending.get())
        self->count.set(result);
}

void ForgetProposal::confirm()
{
    // Copied out before clearing; a second confirm finds no choice and forgets nothing.
    const std::optional<ForgetChoice> choice = pending.get();
    pending.set(std::nullopt);
    if (choice)
        spawnDetached(*main_, actions_.forget(actions_.span(*choice)));
}

void ForgetProposal::cancel()
{
    pending.set(std::nullopt);
}

} // namespace tavlo::settingsui
