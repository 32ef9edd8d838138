/*
 * Exports one bus object whose four methods come from two factories: one queues a handler on the
 * main executor, the other returns a text fixed at construction.
 */
#include "TavloAppCore/InstanceService.h"

#include <memory>

namespace tavlo {

namespace {

DBusMethod scheduling(Executor& main, std::function<void()> handler)
{
    // Shared because the bus method and every queued task hold it: a task still waiting on the
    // executor keeps the handler alive even after the method is gone.
    auto shared = std::make_shared<std::function<void()>>(std::move(handler));
    return DBusMethod::immediate({}, {}, [&main, shared](const DBusInvocation&) {
        // An empty handler is tolerated: the caller still gets its empty reply and the task does
        // nothing.
        main.execute([shared] {
            if (*shared)
                (*shared)();
        });
        return std::vector<DBusValue>{};
    });
}

DBusMethod answering(const char* name, std::string text)
{
    return DBusMethod::immediate(
        {}, {{name, "s"}}, [text = std::move(text)](const DBusInvocation&) { return std::vector<DBusValue>{DBusValue::string(text)}; });
}

} // namespace

InstanceService::InstanceService(DBusConnection& connection, InstanceIdentity identity, Executor& main, Handlers handlers)
    : exported_(connection.exportObject({std::string(objectPath),
                                         std::string(interfaceName),
                                         {{"Reopen", scheduling(main, std::move(handlers.reopen))},
                                          {"Quit", scheduling(main, std::move(handlers.quit))},
                                          {"Version", answering("version", identity.version.value_or(""))},
                                          {"Executable", answering("executable", identity.executable)}}}))
{
}

} // namespace tavlo
