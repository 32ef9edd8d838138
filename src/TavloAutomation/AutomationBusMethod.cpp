/*
 * Runs a method's work as a detached task and makes its result the reply. Since nobody awaits that
 * task, answer catches what the work throws and sends it as the error.
 */
#include "TavloAutomation/AutomationBusMethod.h"

#include "Platform/Concurrency/Spawn.h"

#include <exception>

namespace tavlo {

namespace {

Task<void> answer(Task<std::vector<DBusValue>> work, DBusReply reply, AutomationBusError::Message message)
{
    std::exception_ptr failure;
    try {
        std::vector<DBusValue> values = co_await std::move(work);
        reply.send(values);
    } catch (...) {
        // A throw from sending the values lands here too, not only one from the work.
        failure = std::current_exception();
    }
    if (failure)
        reply.fail(AutomationBusError::of(failure, message));
}

} // namespace

DBusMethod AutomationBusMethod::on(Executor& executor, AutomationBusError::Message message, std::vector<DBusArgument> inputs,
                                   std::vector<DBusArgument> outputs, Work work)
{
    return {std::move(inputs), std::move(outputs),
            [&executor, message, work = std::move(work)](const DBusInvocation& call, DBusReply reply) {
                try {
                    // Here work only makes its task; what it throws while doing so is answered
                    // below. The reply is copied into the task, so it is still usable there.
                    spawnDetached(executor, answer(work(call), reply, message));
                } catch (...) {
                    reply.fail(AutomationBusError::of(std::current_exception(), message));
                }
            }};
}

Task<std::vector<DBusValue>> AutomationBusMethod::noValues(Task<void> work)
{
    co_await std::move(work);
    co_return std::vector<DBusValue>{};
}

} // namespace tavlo
