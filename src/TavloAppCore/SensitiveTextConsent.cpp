#include "TavloAppCore/SensitiveTextConsent.h"

#include "Platform/Concurrency/Spawn.h"

#include <coroutine>
#include <string_view>
#include <utility>
#include <vector>

namespace tavlo {

namespace {

constexpr std::string_view verb = "shortcuts:sensitiveText";

} // namespace

// One prompt shown: its answer once it came (none: no answer in time), and the coroutines waiting
// for it to end. Main thread only, like the model.
struct SensitiveTextConsent::Waiting {
    std::optional<Answer> answer;
    bool ended = false;
    std::vector<std::coroutine_handle<>> waiters;
};

namespace {

// `co_await PromptEnd{waiting}`: resumes once that prompt has its answer or ran out of time; the
// awaiter holds the prompt meanwhile.
template <typename Waiting> struct PromptEnd {
    std::shared_ptr<Waiting> waiting;
    bool await_ready() const noexcept { return waiting->ended; }
    void await_suspend(std::coroutine_handle<> handle) const { waiting->waiters.push_back(handle); }
    void await_resume() const noexcept { }
};

} // namespace

std::shared_ptr<SensitiveTextConsent> SensitiveTextConsent::make(MainExecutor& main, ContinuousClock& clock, Links links)
{
    return std::make_shared<SensitiveTextConsent>(Private{}, main, clock, std::move(links));
}

SensitiveTextConsent::SensitiveTextConsent(Private, MainExecutor& main, ContinuousClock& clock, Links links)
    : main_(main), clock_(clock), links_(std::move(links))
{
}

std::string SensitiveTextConsent::requestDetail(const AutomationCaller& caller)
{
    return std::string(verb) + " program:" + (caller.executable.empty() ? std::string("unknown") : caller.executable)
        + " pid:" + std::to_string(caller.processID);
}

std::string SensitiveTextConsent::answerDetail(const AutomationCaller& caller, const std::string& outcome)
{
    std::string detail = requestDetail(caller);
    detail.insert(verb.size(), " " + outcome);
    return detail;
}

Task<bool> SensitiveTextConsent::decide(AutomationCaller caller)
{
    co_await main_.schedule();
    // Hold the model: the ledger and the prompt suspend this coroutine.
    const auto self = shared_from_this();
    if (links_.record)
        co_await links_.record(requestDetail(caller));

    // A program /proc would not name could be shown only as a number: nothing to decide on.
    if (caller.executable.empty()) {
        const bool allowed = co_await conclude(caller, "deniedUnknownProgram", false);
        co_return allowed;
    }
    for (;;) {
        if (links_.isLocked && links_.isLocked()) {
            const bool allowed = co_await conclude(caller, "deniedLocked", false);
            co_return allowed;
        }
        if (allowedUntilQuit_.contains(caller.executable)) {
            const bool allowed = co_await conclude(caller, "allowedUntilQuit", true);
            co_return allowed;
        }
        if (!canAsk) {
            const bool allowed = co_await conclude(caller, "deniedNoPrompt", false);
            co_return allowed;
        }
        if (!waiting_)
            break;
        // Another prompt shows: wait for its end, then look again. The awaiter is named (see rule 3
        // in Task.h).
        const PromptEnd<Waiting> shownEnds{waiting_};
        co_await shownEnds;
    }

    const std::optional<Answer> answer = co_await ask(caller);
    std::string outcome = "denied";
    if (links_.isLocked && links_.isLocked())
        outcome = "deniedLocked";
    else if (!answer)
        outcome = "deniedNoAnswer";
    else if (*answer == Answer::allowOnce)
        outcome = "allowedOnce";
    else if (*answer == Answer::allowUntilQuit)
        outcome = "allowedUntilQuit";
    const bool allowed = outcome.starts_with("allowed");
    if (answer == Answer::allowUntilQuit && allowed)
        allowedUntilQuit_.insert(caller.executable);
    const bool concluded = co_await conclude(caller, std::move(outcome), allowed);
    co_return concluded;
}

Task<bool> SensitiveTextConsent::conclude(AutomationCaller caller, std::string outcome, bool allowed)
{
    if (links_.record)
        co_await links_.record(answerDetail(caller, outcome));
    co_return allowed;
}

Task<std::optional<SensitiveTextConsent::Answer>> SensitiveTextConsent::ask(AutomationCaller caller)
{
    auto waiting = std::make_shared<Waiting>();
    waiting_ = waiting;
    question.set(std::move(caller));
    expiry_ = spawn(main_, expire(weak_from_this(), waiting, &clock_));
    const PromptEnd<Waiting> answered{waiting};
    co_await answered;
    co_return waiting->answer;
}

Task<void> SensitiveTextConsent::expire(std::weak_ptr<SensitiveTextConsent> weak, std::shared_ptr<Waiting> waiting, ContinuousClock* clock)
{
    // A sleep cut short means the prompt was answered.
    if (!co_await clock->sleep(answerTime))
        co_return;
    const auto self = weak.lock();
    if (self && self->waiting_ == waiting)
        self->settle(std::nullopt);
}

void SensitiveTextConsent::answer(Answer answer)
{
    if (waiting_)
        settle(answer);
}

void SensitiveTextConsent::settle(std::optional<Answer> answer)
{
    const std::shared_ptr<Waiting> waiting = std::exchange(waiting_, nullptr);
    // Dropped, the handle ends the wait of the prompt's time.
    expiry_ = TaskHandle();
    waiting->answer = answer;
    waiting->ended = true;
    question.set(std::nullopt);
    // Resumed as jobs of their own, so none runs inside the button's click or the timer.
    for (const std::coroutine_handle<> waiter : std::exchange(waiting->waiters, {}))
        main_.execute([waiter] { waiter.resume(); });
}

} // namespace tavlo
