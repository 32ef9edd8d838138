// One queued job per turn, however many requests arrive before it runs.
#include "Platform/UI/UpdateScheduler.h"

#include "Platform/UI/Animation/Transaction.h"

#include <utility>

namespace tavlo::ui {

// Requests gather as weak handles with the latest animation under the mutex, and the first one
// queues a job that takes the whole batch and passes it to the update callback. The batch is
// emptied and the queued flag cleared under one lock, so a later request queues the next job.
UpdateScheduler::UpdateScheduler(MainExecutor& executor, Update update) : executor_(executor), update_(std::move(update))
{
}

void UpdateScheduler::request(const std::shared_ptr<ComponentHandle>& handle)
{
    {
        std::lock_guard lock(mutex_);
        pending_.push_back(handle);
        if (auto animation = currentTransactionAnimation())
            animation_ = animation;
        if (scheduled_)
            return;
        scheduled_ = true;
    }
    executor_.execute([weak = weak_from_this()] {
        if (auto scheduler = weak.lock())
            scheduler->runTurn();
    });
}

void UpdateScheduler::stop()
{
    update_ = nullptr;
}

void UpdateScheduler::runTurn()
{
    std::vector<std::weak_ptr<ComponentHandle>> requested;
    std::optional<Animation> animation;
    {
        std::lock_guard lock(mutex_);
        requested.swap(pending_);
        animation.swap(animation_);
        scheduled_ = false;
    }
    std::vector<std::shared_ptr<ComponentHandle>> handles;
    for (const auto& weak : requested) {
        // A component that went away since its request is skipped.
        if (auto handle = weak.lock())
            handles.push_back(std::move(handle));
    }
    // Called without the mutex, so a request made during the update can take it and queue another
    // turn.
    if (update_ && !handles.empty())
        update_(handles, animation);
}

void invalidate(const std::weak_ptr<ComponentHandle>& weak)
{
    auto handle = weak.lock();
    if (!handle)
        return;
    if (auto scheduler = handle->scheduler.lock())
        scheduler->request(handle);
}

} // namespace tavlo::ui
