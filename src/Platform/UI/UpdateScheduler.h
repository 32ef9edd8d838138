// Collects the components that asked to be evaluated again and evaluates them in one job on the
// main executor: however many state writes and model signals arrive in one turn of the executor,
// each component is evaluated once, in the next turn.
//
// Requests may come from any thread; the job, and so every evaluation, runs on the main executor.
// A turn in which a request was made inside `withAnimation` evaluates under that animation (the
// latest one, when several were).
#pragma once

#include "Platform/Concurrency/MainExecutor.h"
#include "Platform/UI/Animation/Animation.h"
#include "Platform/UI/ComponentHandle.h"

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace tavlo::ui {

class UpdateScheduler : public std::enable_shared_from_this<UpdateScheduler> {
public:
    using Update = std::function<void(const std::vector<std::shared_ptr<ComponentHandle>>&, const std::optional<Animation>&)>;

    // `update` evaluates the components of one turn; it is called on the main executor.
    UpdateScheduler(MainExecutor& executor, Update update);

    void request(const std::shared_ptr<ComponentHandle>& handle);
    // Turns already queued do nothing from now on. Main executor only.
    void stop();

private:
    void runTurn();

    MainExecutor& executor_;
    Update update_;
    std::mutex mutex_;
    std::vector<std::weak_ptr<ComponentHandle>> pending_;
    std::optional<Animation> animation_;
    bool scheduled_ = false;
};

} // namespace tavlo::ui
