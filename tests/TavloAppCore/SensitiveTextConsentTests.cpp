// The user's consent before a program gets sensitive clips' text over automation: asked in a
// prompt naming the program, once per request unless allowed until quit, one prompt at a time,
// and denied whenever no answer can come (no prompt, the lock, the time running out); every
// request and answer in the ledger.
#include "TavloAppCore/AppCoreTesting.h"
#include "TavloAppCore/SensitiveTextConsent.h"

#include "Platform/Concurrency/Spawn.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace tavlo {
namespace {

using Answer = SensitiveTextConsent::Answer;

// The prompt's question is compared with these whole values; the ledger lines quote their path and
// process id.
const AutomationCaller python{4242, "/usr/bin/python3"};
const AutomationCaller gdbus{77, "/usr/bin/gdbus"};

// Parameters are taken by value because the coroutine outlives the call that starts it: its frame
// then holds the caller and shares ownership of the consent and the result. The result stays empty
// until decide() finishes, which is how the tests tell a waiting request from a denied one.
Task<void> deciding(std::shared_ptr<SensitiveTextConsent> consent, AutomationCaller caller, std::shared_ptr<std::optional<bool>> into)
{
    *into = co_await consent->decide(std::move(caller));
}

Task<void> writing(std::vector<std::string>* ledger, std::string detail)
{
    ledger->push_back(std::move(detail));
    co_return;
}

// Runs requests on the test's own loop and clock. request() and answer() both run the loop until
// idle, so when they return a request has either been decided or is waiting for an answer, a turn
// or the time limit.
class SensitiveTextConsentTest : public testing::AppCoreTest {
protected:
    // Prompts can be shown unless a test turns this off.
    SensitiveTextConsentTest() { consent->canAsk = true; }

    // A request under way; its answer once decided.
    std::shared_ptr<std::optional<bool>> request(const AutomationCaller& caller)
    {
        auto result = std::make_shared<std::optional<bool>>();
        spawnDetached(main, deciding(consent, caller, result));
        main.runUntilIdle();
        return result;
    }
    void answer(Answer chosen)
    {
        consent->answer(chosen);
        main.runUntilIdle();
    }
    // Empties the ledger as it returns it, so the next check sees only what was recorded since.
    std::vector<std::string> takeLedger() { return std::exchange(ledger, {}); }

    bool locked = false;
    std::vector<std::string> ledger;
    // Declared after `locked` and `ledger`, which its links reach through `this`: members are
    // destroyed in reverse order, so both outlive the fixture's hold on the consent. The lock is
    // read through the link at each call, so a test can change it while a prompt shows.
    std::shared_ptr<SensitiveTextConsent> consent = SensitiveTextConsent::make(
        main, clock,
        SensitiveTextConsent::Links{.isLocked = [this] { return locked; },
                                    .record = [this](std::string detail) { return writing(&ledger, std::move(detail)); }});
};

TEST_F(SensitiveTextConsentTest, EachRequestIsAskedUnlessTheProgramWasAllowedUntilQuit)
{
    struct Round {
        Answer chosen;
        bool allowed;
        std::string outcome;
    };
    // The order matters: a denial after a one-time yes, then a yes after the denial, shows that
    // neither answer carries over to the next request.
    for (const Round& round : {Round{Answer::allowOnce, true, "allowedOnce"}, Round{Answer::deny, false, "denied"},
                               Round{Answer::allowOnce, true, "allowedOnce"}}) {
        SCOPED_TRACE(round.outcome);
        const auto allowed = request(python);
        EXPECT_EQ(consent->question.get(), python) << "the prompt names the program";
        EXPECT_EQ(*allowed, std::nullopt) << "waits for the user";
        answer(round.chosen);
        EXPECT_EQ(*allowed, round.allowed);
        EXPECT_EQ(consent->question.get(), std::nullopt);
        EXPECT_EQ(takeLedger(),
                  (std::vector<std::string>{"shortcuts:sensitiveText program:/usr/bin/python3 pid:4242",
                                            "shortcuts:sensitiveText " + round.outcome + " program:/usr/bin/python3 pid:4242"}));
    }

    const auto first = request(python);
    answer(Answer::allowUntilQuit);
    EXPECT_EQ(*first, true);
    // Decided without a prompt, yet the ledger still gets both lines for it, the request and
    // allowedUntilQuit.
    const auto again = request(python);
    EXPECT_EQ(*again, true) << "no prompt for the same program while Tavlo runs";
    EXPECT_EQ(consent->question.get(), std::nullopt);
    const auto other = request(gdbus);
    EXPECT_EQ(consent->question.get(), gdbus) << "another program is asked about";
    answer(Answer::deny);
    EXPECT_EQ(*other, false);
    EXPECT_EQ(takeLedger(),
              (std::vector<std::string>{
                  "shortcuts:sensitiveText program:/usr/bin/python3 pid:4242",
                  "shortcuts:sensitiveText allowedUntilQuit program:/usr/bin/python3 pid:4242",
                  "shortcuts:sensitiveText program:/usr/bin/python3 pid:4242",
                  "shortcuts:sensitiveText allowedUntilQuit program:/usr/bin/python3 pid:4242",
                  "shortcuts:sensitiveText program:/usr/bin/gdbus pid:77",
                  "shortcuts:sensitiveText denied program:/usr/bin/gdbus pid:77",
              }));
}

TEST_F(SensitiveTextConsentTest, NoAnswerNoPromptTheLockOrAnUnnamedProgramIsADenial)
{
    const auto unanswered = request(python);
    // Stops one second short of the limit to show the request still waiting; the next second
    // reaches answerTime exactly, and that is already a denial.
    advance(SensitiveTextConsent::answerTime - Duration::seconds(1));
    EXPECT_EQ(*unanswered, std::nullopt);
    advance(Duration::seconds(1));
    EXPECT_EQ(*unanswered, false);
    EXPECT_EQ(consent->question.get(), std::nullopt) << "the prompt goes with its time";
    EXPECT_EQ(takeLedger().back(), "shortcuts:sensitiveText deniedNoAnswer program:/usr/bin/python3 pid:4242");

    // The lock engaged while the prompt shows outweighs a yes.
    const auto lockedMeanwhile = request(python);
    // Set after the prompt opened and before the answer, so the lock has to be checked again when
    // the answer arrives, not only when the request comes in.
    locked = true;
    answer(Answer::allowUntilQuit);
    EXPECT_EQ(*lockedMeanwhile, false);
    EXPECT_EQ(takeLedger().back(), "shortcuts:sensitiveText deniedLocked program:/usr/bin/python3 pid:4242");
    EXPECT_EQ(*request(python), false) << "nothing was remembered, and a locked application asks nothing";
    EXPECT_EQ(consent->question.get(), std::nullopt);
    // Unlocked again so that the denials below have their own causes, which the ledger names.
    locked = false;

    // An empty path leaves the prompt no program to name, so the request is denied at once and
    // recorded as "program:unknown".
    EXPECT_EQ(*request(AutomationCaller{9, ""}), false);
    EXPECT_EQ(takeLedger().back(), "shortcuts:sensitiveText deniedUnknownProgram program:unknown pid:9");
    consent->canAsk = false;
    EXPECT_EQ(*request(python), false);
    EXPECT_EQ(takeLedger().back(), "shortcuts:sensitiveText deniedNoPrompt program:/usr/bin/python3 pid:4242");
}

// The third request comes from the same program as the first and waits behind the second. Allowing
// that program until quit decides the first and third together, although the second, which came
// earlier than the third, is still waiting for its own answer.
TEST_F(SensitiveTextConsentTest, OnePromptShowsAtATimeAndALaterRequestHasItsTurnAfter)
{
    const auto first = request(python);
    const auto second = request(gdbus);
    const auto third = request(python);
    EXPECT_EQ(consent->question.get(), python);
    answer(Answer::allowUntilQuit);
    EXPECT_EQ(*first, true);
    EXPECT_EQ(consent->question.get(), gdbus) << "the waiting request's own prompt";
    EXPECT_EQ(*third, true) << "its program was allowed meanwhile";
    // Only the program that was asked about is allowed; the yes does not reach the other one.
    EXPECT_EQ(*second, std::nullopt);
    answer(Answer::deny);
    EXPECT_EQ(*second, false);
    EXPECT_EQ(consent->question.get(), std::nullopt);
}

} // namespace
} // namespace tavlo
