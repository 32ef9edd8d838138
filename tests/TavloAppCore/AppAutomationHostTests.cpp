// The automation host's forwarding to the application model, which it holds weakly.
#include "TavloAppCore/AppAutomationHost.h"
#include "TavloAppCore/AutomationFailure.h"

#include "Platform/Concurrency/Spawn.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

// Stands in for the model and for a command: what matters is who holds whom.
struct Command {
    std::string verb;
};

struct Model {
    // As a coroutine it keeps its own copy of the command, and its exception travels in the task
    // until that is awaited. The throw comes before the push, so a failed command is not listed as
    // performed.
    Task<void> perform(Command command)
    {
        if (command.verb == "fail")
            throw AutomationFailure(UserFacingIssue{UserFacingIssue::Code::clipUnavailable, std::nullopt});
        performed.push_back(command.verb);
        co_return;
    }
    std::vector<std::string> performed;
};

TEST(AppAutomationHost, ForwardsWhileTheModelLivesAndDoesNothingAfterwards)
{
    auto model = std::make_shared<Model>();
    const auto handler = forwardingWhileAlive(std::weak_ptr<Model>(model), &Model::perform);
    syncWait(handler(Command{"pause"}));
    EXPECT_EQ(model->performed, std::vector<std::string>{"pause"});
    try {
        syncWait(handler(Command{"fail"}));
        // Reached only if the handler's task ended without throwing.
        ADD_FAILURE() << "the model's error was swallowed";
    } catch (const AutomationFailure& failure) {
        EXPECT_EQ(failure.issue(), (UserFacingIssue{UserFacingIssue::Code::clipUnavailable, std::nullopt}));
        EXPECT_STREQ(failure.what(), "clipUnavailable");
    }

    // Taken before the reset, so that the model's end can still be seen afterwards.
    std::weak_ptr<Model> gone = model;
    model.reset();
    // The same command threw while the model lived; ending quietly now shows that perform was not
    // reached.
    EXPECT_NO_THROW(syncWait(handler(Command{"fail"})));
    EXPECT_TRUE(gone.expired()) << "the handler does not keep the model alive";
}

TEST(AppAutomationHost, HandsCommandsAndAccessToTheModelAndAnswersDiagnostics)
{
    std::vector<AutomationCommand> handled;
    std::vector<AutomationAccess> authorized;
    AppAutomationHost::Services services;
    // The outer lambda is no coroutine: it records the command during the call itself. The inner
    // one that makes the task captures nothing, so the task does not depend on a closure that may
    // be gone when it runs.
    services.handler = [&handled](AutomationCommand command) -> Task<void> {
        handled.push_back(std::move(command));
        return []() -> Task<void> { co_return; }();
    };
    services.authorizer = [&authorized](AutomationAccess access) -> Task<void> {
        authorized.push_back(std::move(access));
        return []() -> Task<void> { co_return; }();
    };
    AppAutomationHost host(services);
    const AutomationCommand resume{AutomationCommand::Resume{}};
    syncWait(host.authorize(resume.access(AutomationClient::cli)));
    syncWait(host.handle(resume));
    EXPECT_EQ(handled, std::vector<AutomationCommand>{resume});
    ASSERT_EQ(authorized.size(), 1u);
    // The detail joins the client and the command, here cli and resume.
    EXPECT_EQ(authorized.front().ledgerDetail(), "cli:resume");
    // Without a report of the application's own, the host interface's answer.
    EXPECT_EQ(syncWait(host.diagnostics()), "Diagnostics are not available in this build.\n");

    // The first host was built without this function, so a second is built from the completed
    // services.
    services.diagnostics = []() -> Task<std::string> { return []() -> Task<std::string> { co_return "report"; }(); };
    EXPECT_EQ(syncWait(AppAutomationHost(services).diagnostics()), "report");
}

} // namespace
} // namespace tavlo
