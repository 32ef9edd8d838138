// What the application hands every automation front end (the command-line channel, links, scripts,
// shortcut actions): six of its services and three functions of the application model. It does no
// work of its own; it forwards.
//
// The application model builds it while it is made. `handler` runs a command and `authorizer`
// admits or refuses a request; both are the model's own operations held weakly
// (forwardingWhileAlive), so once the model is gone they return at once, doing nothing and throwing
// nothing. Errors they throw reach the front end unchanged (AutomationError, AutomationFailure).
// A value shared across threads: front ends call it from their own executors, and the model's
// operations hop to the main executor themselves.
//
// Every service must be set; a missing `diagnostics` gives the host interface's own answer, a
// missing `sensitiveTextConsent` refuses every request for sensitive text.
#pragma once

#include "Platform/Concurrency/Task.h"
#include "TavloAutomation/AutomationHost.h"

#include <functional>
#include <memory>
#include <string>

namespace tavlo {

class AppAutomationHost final : public AutomationHost {
public:
    struct Services {
        std::shared_ptr<ClipStore> clips;
        std::shared_ptr<ClipSearching> search;
        std::shared_ptr<PastePerforming> paste;
        std::shared_ptr<const Transforming> transforms;
        std::shared_ptr<OrganizationStore> organization;
        std::shared_ptr<ProfileStore> profiles;
        std::function<Task<void>(AutomationCommand)> handler;
        std::function<Task<void>(AutomationAccess)> authorizer;
        std::function<Task<std::string>()> diagnostics;
        // The user's answer to whether the program may have sensitive clips' text; empty: never.
        std::function<Task<bool>(AutomationCaller)> sensitiveTextConsent;
    };

    explicit AppAutomationHost(Services services) : services_(std::move(services)) { }
    // What the host was given, for the shell's check of the automation side.
    const Services& services() const { return services_; }

    Task<void> handle(AutomationCommand command) override;
    Task<void> authorize(AutomationAccess access) override;
    ClipStore& clips() override { return *services_.clips; }
    ClipSearching& search() override { return *services_.search; }
    PastePerforming& paste() override { return *services_.paste; }
    const Transforming& transforms() override { return *services_.transforms; }
    OrganizationStore& organization() override { return *services_.organization; }
    ProfileStore& profiles() override { return *services_.profiles; }
    Task<std::string> diagnostics() override;
    Task<bool> allowsSensitiveText(AutomationCaller caller) override;

private:
    Services services_;
};

namespace detail {

// Runs the operation on the model it keeps alive for the call; nothing without a model.
template <typename Model, typename Argument>
Task<void> runWhileAlive(std::shared_ptr<Model> model, Task<void> (Model::*operation)(Argument), Argument argument)
{
    if (!model)
        co_return;
    co_await ((*model).*operation)(std::move(argument));
}

} // namespace detail

// `operation` of the model while the model exists; afterwards a task that ends at once without
// error. The model is held weakly, and strongly only while a call runs.
template <typename Model, typename Argument>
std::function<Task<void>(Argument)> forwardingWhileAlive(std::weak_ptr<Model> model, Task<void> (Model::*operation)(Argument))
{
    return [model = std::move(model), operation](Argument argument) {
        return detail::runWhileAlive(model.lock(), operation, std::move(argument));
    };
}

} // namespace tavlo
