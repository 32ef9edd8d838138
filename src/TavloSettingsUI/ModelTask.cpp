/*
 * Wraps the operation in a coroutine that awaits it and drops its result, giving the detached
 * spawn a task without a value.
 */
#include "TavloSettingsUI/ModelTask.h"

#include "Platform/Concurrency/MainExecutor.h"
#include "Platform/Concurrency/Spawn.h"

namespace tavlo::settingsui {

namespace {

Task<void> discardingOutcome(Task<ActionResult> operation)
{
    co_await std::move(operation);
}

} // namespace

void startModelTask(MainExecutor& main, Task<ActionResult> operation)
{
    spawnDetached(main, discardingOutcome(std::move(operation)));
}

} // namespace tavlo::settingsui
