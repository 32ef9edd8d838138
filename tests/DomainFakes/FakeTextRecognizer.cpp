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

void FakeTextRecognizer::hold()
{
    state_.withLock([](State& state) { state.holding = true; });
}

void FakeTextRecognizer::release()
{
    const auto waiting = state_.withLock([](State& state) {
        state.holding = false;
        return std::exchange(state.waiting, {});
    });
    for (const auto& waiter : waiting)
        waiter.yield(true);
}

int FakeTextRecognizer::callCount() const
{
    return state_.withLock([](const State& state) { return static_cast<int>(state.languages.size()); });
}

std::vector<std::vector<std::string>> FakeTextRecognizer::languages() const
{
    return state_.withLock([](const State& state) { return state.languages; });
}

Task<std::string> FakeTextRecognizer::recognizeText(std::vector<std::uint8_t>, std::vector<std::string> languages)
{
    std::optional<AsyncStream<bool>> gate = state_.withLock([&languages](State& state) {
        state.languages.push_back(std::move(languages));
        std::optional<AsyncStream<bool>> held;
        if (state.holding) {
            auto [stream, continuation] = AsyncStream<bool>::make();
            state.waiting.push_back(continuation);
            held.emplace(std::move(stream));
        }
        return held;
    });
    if (gate) {
        const std::optional<bool> released = co_await gate->next();
        if (!released)
            throw CancellationError();
    }
    const std::pair<std::string, std::exception_ptr> answer =
        state_.withLock([](const State& state) { return std::pair(state.text, state.failure); });
    if (answer.second)
        std::rethrow_exception(answer.second);
    co_return answer.first;
}

} // namespace tavlo::testing
