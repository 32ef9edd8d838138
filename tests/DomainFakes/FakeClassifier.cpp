/*
 * Logs each question under the lock, waits at the gate, and looks the answer up only after the
 * wait. A test can therefore see the question while the call is held, and an answer it sets in
 * that time is the one returned.
 */
#include "DomainFakes/FakeClassifier.h"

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

Task<Classification> FakeClassifier::classify(std::shared_ptr<const PasteboardSnapshot> snapshot, SharedText text,
                                              std::optional<AppIdentity> source)
{
    state_.withLock([&](State& state) {
        state.questions.push_back({snapshot, text ? std::optional<std::string>(*text) : std::nullopt, source});
    });
    // A cancelled wait answers too.
    Task<bool> passing = gate_.pass();
    co_await passing;
    co_return state_.withLock([&](const State& state) {
        // A copy without text goes straight to the default answer, so a table entry for the empty
        // text does not match it.
        if (text) {
            if (const auto found = state.answers.find(*text); found != state.answers.end())
                return found->second;
        }
        return state.defaultAnswer;
    });
}

} // namespace tavlo::testing
