// Whether a program asking over automation may have the text of sensitive clips: the user decides,
// in a prompt that names the program (its executable, as the bus knows the caller), once per
// request ("Allow Once"), for as long as Tavlo runs ("Allow Until Tavlo Quits", remembered in
// memory only, per executable), or not ("Deny").
//
// Everything short of an answer is a denial: no prompt can be shown (the shell has not said it can
// show one), the application lock is engaged when the request comes or when the answer does, or no
// answer comes within `answerTime`, which is shorter than a D-Bus client's own time-out, so the
// caller gets its denial rather than an error. One prompt shows at a time; a request that comes
// while one shows waits for it and then has its own turn (or finds its program allowed meanwhile).
//
// Every request and every answer goes to the activity ledger as an automation entry, naming the
// program and its process; no clip content is written.
//
// Main thread only. The shell shows `question` while it is set and hands the user's choice to
// answer(); closing the prompt otherwise is a denial.
#pragma once

#include "Platform/Concurrency/ContinuousClock.h"
#include "Platform/Concurrency/Duration.h"
#include "Platform/Concurrency/MainExecutor.h"
#include "Platform/Concurrency/Observable.h"
#include "Platform/Concurrency/Spawn.h"
#include "Platform/Concurrency/Task.h"
#include "TavloAutomation/AutomationCaller.h"

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

namespace tavlo {

class SensitiveTextConsent : public std::enable_shared_from_this<SensitiveTextConsent> {
    struct Private { };

public:
    enum class Answer { allowOnce, allowUntilQuit, deny };

    static constexpr Duration answerTime = Duration::seconds(20);

    struct Links {
        std::function<bool()> isLocked; // the application lock is engaged now
        std::function<Task<void>(std::string)> record; // one automation entry of the ledger
    };

    static std::shared_ptr<SensitiveTextConsent> make(MainExecutor& main, ContinuousClock& clock, Links links);
    SensitiveTextConsent(Private, MainExecutor& main, ContinuousClock& clock, Links links);

    // The program the prompt asks about, while it waits for the user.
    Observable<std::optional<AutomationCaller>> question;
    // Whether the shell can show the prompt; until it says so, every request is denied.
    bool canAsk = false;

    // The user's decision for this caller, after the prompt if one is needed.
    Task<bool> decide(AutomationCaller caller);
    // The user's choice in the prompt shown now; nothing when none shows.
    void answer(Answer answer);

    // The ledger details: "shortcuts:sensitiveText program:/usr/bin/gdbus pid:4242" for a request,
    // the same with the outcome after the verb for an answer ("shortcuts:sensitiveText allowedOnce
    // program:…").
    static std::string requestDetail(const AutomationCaller& caller);
    static std::string answerDetail(const AutomationCaller& caller, const std::string& outcome);

private:
    struct Waiting;

    // Shows the prompt and waits for its answer or for the time to run out; none then.
    Task<std::optional<Answer>> ask(AutomationCaller caller);
    static Task<void> expire(std::weak_ptr<SensitiveTextConsent> weak, std::shared_ptr<Waiting> waiting, ContinuousClock* clock);
    void settle(std::optional<Answer> answer);
    Task<bool> conclude(AutomationCaller caller, std::string outcome, bool allowed);

    MainExecutor& main_;
    ContinuousClock& clock_;
    Links links_;
    std::set<std::string> allowedUntilQuit_;
    std::shared_ptr<Waiting> waiting_; // the prompt shown now
    TaskHandle expiry_; // the wait for its time to run out
};

} // namespace tavlo
