#include "Platform/Concurrency/OpeningGate.h"

#include <utility>

namespace tavlo {

void OpeningGate::open()
{
    std::vector<Suspension*> woken;
    {
        const std::lock_guard lock(mutex_);
        open_ = true;
        woken = std::exchange(waiting_, {});
    }
    // Outside the lock: a task woken inline may wait at this gate again, and passes.
    for (Suspension* suspension : woken)
        suspension->wake();
}

bool OpeningGate::isOpen() const
{
    const std::lock_guard lock(mutex_);
    return open_;
}

bool OpeningGate::wait(Suspension& suspension)
{
    const std::lock_guard lock(mutex_);
    if (open_)
        return false;
    waiting_.push_back(&suspension);
    return true;
}

} // namespace tavlo
