/*
 * Answers paste requests and clipboard writes from a scripted state behind one lock. Each call
 * records and reads its answer in a single locked step, then throws outside it if a failure is
 * set.
 */
#include "DomainFakes/FakePasteService.h"

namespace tavlo::testing {

void FakePasteService::setOutcome(PasteOutcome outcome)
{
    state_.withLock([&outcome](State& state) { state.outcome = outcome; });
}

void FakePasteService::setFailure(std::exception_ptr failure)
{
    state_.withLock([&failure](State& state) { state.failure = std::move(failure); });
}

std::vector<PasteRequest> FakePasteService::requests() const
{
    return state_.withLock([](const State& state) { return state.requests; });
}

std::vector<PasteboardPayload> FakePasteService::copies() const
{
    return state_.withLock([](const State& state) { return state.copies; });
}

Task<PasteOutcome> FakePasteService::perform(PasteRequest request)
{
    const std::pair<PasteOutcome, std::exception_ptr> answer = state_.withLock([&request](State& state) {
        // Recorded whether or not a failure is set, so requests() includes those that threw.
        state.requests.push_back(std::move(request));
        return std::pair(state.outcome, state.failure);
    });
    // Rethrowing a null exception_ptr is undefined, so null stands for success.
    if (answer.second)
        std::rethrow_exception(answer.second);
    co_return answer.first;
}

void FakePasteService::setCopyFailure(std::exception_ptr failure)
{
    state_.withLock([&failure](State& state) { state.copyFailure = std::move(failure); });
}

Task<void> FakePasteService::copyToClipboard(PasteboardPayload payload, std::optional<ClipID>)
{
    const std::exception_ptr failure = state_.withLock([&payload](State& state) {
        // Unlike requests, a failed write is left out, because copies() lists what reached the
        // clipboard.
        if (!state.copyFailure)
            state.copies.push_back(std::move(payload));
        return state.copyFailure;
    });
    if (failure)
        std::rethrow_exception(failure);
    co_return;
}

} // namespace tavlo::testing
