// A subscriber for tests on a deterministic executor: reads a stream on that executor (a
// ManualExecutor the test runs by hand) and keeps every value it receives, until the stream ends
// or the recorder is dropped. Read it only from the thread that runs the executor.
#pragma once

#include "Platform/Concurrency/AsyncStream.h"
#include "Platform/Concurrency/ManualExecutor.h"
#include "Platform/Concurrency/Spawn.h"

#include <memory>
#include <vector>

namespace tavlo::testing {

template <typename T> class StreamRecorder {
public:
    StreamRecorder(Executor& executor, AsyncStream<T> stream)
        : received_(std::make_shared<Received>()), reading_(spawn(executor, read(std::move(stream), received_)))
    {
    }

    const std::vector<T>& values() const { return received_->values; }
    const T& last() const { return received_->values.back(); }
    bool hasEnded() const { return received_->ended; }

private:
    struct Received {
        std::vector<T> values;
        bool ended = false;
    };

    static Task<void> read(AsyncStream<T> stream, std::shared_ptr<Received> received)
    {
        while (auto value = co_await stream.next())
            received->values.push_back(std::move(*value));
        received->ended = true;
    }

    std::shared_ptr<Received> received_;
    TaskHandle reading_;
};

// Runs the executor to rest when it goes. A recorder that is dropped ends its reader with a
// wake-up queued on the executor; declared right after the executor, this outlives the recorders
// declared after it and runs those wake-ups, so no reader outlives the test.
class RunsToRestAtExit {
public:
    explicit RunsToRestAtExit(ManualExecutor& executor) : executor_(executor) { }
    ~RunsToRestAtExit() { executor_.runUntilIdle(); }
    RunsToRestAtExit(const RunsToRestAtExit&) = delete;
    RunsToRestAtExit& operator=(const RunsToRestAtExit&) = delete;

private:
    ManualExecutor& executor_;
};

} // namespace tavlo::testing
