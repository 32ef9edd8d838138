// Bus methods whose work is a task: the call's arguments are read on the pool thread that receives
// it (wrong ones answered at once), the task then runs on its executor, and its value or its
// failure is the reply, sent from there. Failures become errors as AutomationBusError says, with
// the message style of the interface.
#pragma once

#include "Platform/Concurrency/Executor.h"
#include "Platform/Concurrency/Task.h"
#include "Platform/Desktop/DBusObject.h"
#include "TavloAutomation/AutomationBusError.h"

#include <functional>
#include <vector>

namespace tavlo {

class AutomationBusMethod {
public:
    using Work = std::function<Task<std::vector<DBusValue>>(const DBusInvocation&)>;

    // The trailing argument of every automation method: named values, each one optional.
    static inline const DBusArgument options{"options", "a{sv}"};

    // `executor` must outlive the exported object.
    static DBusMethod on(Executor& executor, AutomationBusError::Message message, std::vector<DBusArgument> inputs,
                         std::vector<DBusArgument> outputs, Work work);

    // The reply of the task `start` makes of `owner` (an object whose member coroutine it calls),
    // with `owner` kept in this task's frame for as long as the member task refers to it.
    template <typename Owner, typename Start> static Task<std::vector<DBusValue>> holding(Owner owner, Start start)
    {
        std::vector<DBusValue> values = co_await start(owner);
        co_return values;
    }

    // The reply of work that answers nothing.
    static Task<std::vector<DBusValue>> noValues(Task<void> work);
    // The reply of work that answers one value.
    template <typename T, typename Convert> static Task<std::vector<DBusValue>> oneValue(Task<T> work, Convert convert)
    {
        T value = co_await std::move(work);
        co_return std::vector<DBusValue>{convert(value)};
    }
};

} // namespace tavlo
