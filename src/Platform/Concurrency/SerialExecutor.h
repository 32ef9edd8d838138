// Runs jobs one at a time, in the order they were queued, on a target executor.
//
// Each serialised service (capture engine, paste service, queue controller, ...) owns one: its
// public operations hop onto it first, so its state needs no lock. Jobs run on the target's
// threads (the shared pool by default) but never two at once. A job that blocks holds up only
// this executor's later jobs.
#pragma once

#include "Platform/Concurrency/Executor.h"

#include <memory>

namespace tavlo {

class SerialExecutor final : public Executor {
public:
    explicit SerialExecutor(Executor& target);
    SerialExecutor(); // on ThreadPool::shared()
    ~SerialExecutor() override;
    SerialExecutor(const SerialExecutor&) = delete;
    SerialExecutor& operator=(const SerialExecutor&) = delete;

    void execute(Job job) override;

private:
    struct Queue;
    static void drain(const std::shared_ptr<Queue>& queue);

    std::shared_ptr<Queue> queue_;
};

} // namespace tavlo
