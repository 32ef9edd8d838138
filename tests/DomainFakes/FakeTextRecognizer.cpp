/*
 * Logs the requested languages, waits at the gate, then answers with the text or failure set at
 * that moment.
 */
#include "DomainFakes/FakeTextRecognizer.h"

#include "Platform/Concurrency/Cancellation.h"

#include <utility>

namespace tavlo::testing {

void FakeTextRecognizer::setText(std::string text)
{
    state_.withLock([&text](State& state) { state.text = std::move(text); });
}

void FakeTextRecognizer::setFailure(std::exception_ptr failure)
{
    state_.withLock([&failure](State& state) { state.failure = std::move(failure); });
}

int FakeTextRecognizer::callCount() const
{
    // Each call adds one list of languages, even an empty one, so the number of lists is the
    // number of calls, held and cancelled ones included.
    return state_.withLock([](const State& state) { return static_cast<int>(state.languages.size()); });
}

std::vector<std::vector<std::string>> FakeTextRecognizer::languages() const
{
    return state_.withLock([](const State& state) { return state.languages; });
}

Task<std::string> FakeTextRecognizer::recognizeText(std::vector<std::uint8_t>, std::vector<std::string> languages)
{
    state_.withLock([&languages](State& state) { state.languages.push_back(std::move(languages)); });
    Task<bool> passing = gate_.pass();
    const bool released = co_await passing;
    if (!released)
        throw CancellationError();
    // Read after the wait, so changes made during a hold apply. A failure wins over the text and
    // stays for later calls until setFailure is given null.
    const std::pair<std::string, std::exception_ptr> answer =
        state_.withLock([](const State& state) { return std::pair(state.text, state.failure); });
    if (answer.second)
        std::rethrow_exception(answer.second);
    co_return answer.first;
}

} // namespace tavlo::testing
