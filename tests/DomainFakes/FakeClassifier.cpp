#include "DomainFakes/FakeClassifier.h"

#include <utility>

namespace tavlo::testing {

void FakeClassifier::answer(std::string text, Classification classification)
{
    state_.withLock([&](State& state) { state.answers.insert_or_assign(std::move(text), std::move(classification)); });
}

void FakeClassifier::setDefaultAnswer(Classification classification)
{
    state_.withLock([&](State& state) { state.defaultAnswer = std::move(classification); });
}

std::vector<FakeClassifier::Question> FakeClassifier::questions() const
{
    return state_.withLock([](const State& state) { return state.questions; });
}

void FakeClassifier::hold()
{
    state_.withLock([](State& state) { state.holding = true; });
}

void FakeClassifier::release()
{
    const auto waiting = state_.withLock([](State& state) {
        state.holding = false;
        return std::exchange(state.waiting, {});
    });
    for (const auto& waiter : waiting)
        waiter.yield(true);
}

Task<Classification> FakeClassifier::classify(PasteboardSnapshot snapshot, std::optional<std::string> text,
                                              std::optional<AppIdentity> source)
{
    std::optional<AsyncStream<bool>> gate = state_.withLock([&](State& state) {
        state.questions.push_back({snapshot, text, source});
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
        (void)released;  // a cancelled wait answers too
    }
    co_return state_.withLock([&](const State& state) {
        if (text) {
            if (const auto found = state.answers.find(*text); found != state.answers.end())
                return found->second;
        }
        return state.defaultAnswer;
    });
}

} // namespace tavlo::testing
