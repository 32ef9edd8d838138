/*
 * Tracks, per thread, the executor whose job is running, and resumes coroutines on a given
 * executor.
 */
#include "Platform/Concurrency/Executor.h"

namespace tavlo {
namespace {
thread_local Executor* currentExecutor = nullptr;
}

Executor* Executor::current()
{
    return currentExecutor;
}

Executor::RunningScope::RunningScope(Executor* executor) : previous_(currentExecutor)
{
    currentExecutor = executor;
}

Executor::RunningScope::~RunningScope()
{
    // Restoring the earlier value instead of null keeps the outer executor current when scopes
    // nest.
    currentExecutor = previous_;
}

void resumeOn(Executor* executor, std::coroutine_handle<> handle)
{
    if (executor == nullptr) {
        handle.resume();
        return;
    }
    executor->execute([handle] { handle.resume(); });
}

} // namespace tavlo
