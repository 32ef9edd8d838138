#include "TavloPaste/PasteTurn.h"

#include <cassert>

namespace tavlo {

bool PasteTurn::Awaiter::await_ready() const noexcept
{
    assert(Executor::current() == &turn.executor_);
    if (turn.isBusy_)
        return false;
    turn.isBusy_ = true;
    return true;
}

void PasteTurn::release()
{
    assert(isBusy_ && Executor::current() == &executor_);
    if (waiters_.empty()) {
        isBusy_ = false;
        return;
    }
    const std::coroutine_handle<> next = waiters_.front();
    waiters_.pop_front();
    executor_.execute([next] { next.resume(); });
}

} // namespace tavlo
