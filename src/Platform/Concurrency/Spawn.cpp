#include "Platform/Concurrency/Spawn.h"

namespace tavlo {
namespace {

detail::DetachedCoroutine runSpawned(Task<void> task, std::shared_ptr<detail::SpawnState> state)
{
    try {
        co_await task;
    } catch (...) {
        // Nobody awaits a spawned task; its error has nowhere to go.
    }
    state->finished.store(true, std::memory_order_release);
}

std::shared_ptr<detail::SpawnState> start(Executor& executor, Task<void> task)
{
    auto state = std::make_shared<detail::SpawnState>();
    auto coroutine = runSpawned(std::move(task), state);
    coroutine.handle.promise().stopToken = state->stopSource.get_token();
    resumeOn(&executor, coroutine.handle);
    return state;
}

} // namespace

TaskHandle spawn(Executor& executor, Task<void> task)
{
    return TaskHandle(start(executor, std::move(task)));
}

void spawnDetached(Executor& executor, Task<void> task)
{
    start(executor, std::move(task));
}

} // namespace tavlo
