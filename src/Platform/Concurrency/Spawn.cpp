#include "Platform/Concurrency/Spawn.h"

#include "Platform/Concurrency/Cancellation.h"
#include "Platform/Log/ErrorDescription.h"
#include "Platform/Log/ErrorTypeName.h"
#include "Platform/Log/Logger.h"

#include <atomic>

namespace tavlo {
namespace {

std::atomic<SpawnedTaskFailureHook> failureHook = nullptr;

// Called inside the handler of the error that ended a spawned task. Nobody awaits such a task, so
// this is the error's last stop: it is logged with its type and, as a private value, its
// description, which may quote clip content. Cancellation is how such tasks are meant to end.
void reportSpawnedTaskFailure() noexcept
{
    try {
        throw;
    } catch (const CancellationError&) {
        return;
    } catch (...) {
    }
    try {
        Logger("com.pemtar.Tavlo", "app")
            .error("A task that nobody awaits failed with {}: {}", publicValue(currentErrorTypeName()),
                   privateValue(currentErrorDescription()));
    } catch (...) {
        // The log could not take the line (memory is short); the hook below still hears of it.
    }
    if (SpawnedTaskFailureHook hook = failureHook.load(std::memory_order_acquire))
        hook(std::current_exception());
}

detail::DetachedCoroutine runSpawned(Task<void> task, std::shared_ptr<detail::SpawnState> state)
{
    try {
        co_await task;
    } catch (...) {
        reportSpawnedTaskFailure();
    }
    state->finished.store(true, std::memory_order_release);
}

// Without an executor the task starts inline, outside any executor.
std::shared_ptr<detail::SpawnState> start(Executor* executor, Task<void> task)
{
    auto state = std::make_shared<detail::SpawnState>();
    auto coroutine = runSpawned(std::move(task), state);
    coroutine.handle.promise().stopToken = state->stopSource.get_token();
    if (executor != nullptr) {
        resumeOn(executor, coroutine.handle);
    } else {
        Executor::RunningScope noExecutor(nullptr);
        coroutine.handle.resume();
    }
    return state;
}

} // namespace

TaskHandle spawn(Executor& executor, Task<void> task)
{
    return TaskHandle(start(&executor, std::move(task)));
}

void spawnDetached(Executor& executor, Task<void> task)
{
    start(&executor, std::move(task));
}

void startDetached(Task<void> task)
{
    start(nullptr, std::move(task));
}

SpawnedTaskFailureHook setSpawnedTaskFailureHook(SpawnedTaskFailureHook hook)
{
    return failureHook.exchange(hook, std::memory_order_acq_rel);
}

} // namespace tavlo
