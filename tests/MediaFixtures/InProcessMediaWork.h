// The media helper's work done in the test's own process, on an executor the test runs: for the
// suites whose subject is the order in which services wait for media work (a ManualExecutor
// decides when it happens), not the helper. Every lane shares the one executor and the one work.
#pragma once

#include "Platform/Concurrency/Executor.h"
#include "Platform/MediaHelper/MediaRequestPerformer.h"
#include "TavloMediaHelper/MediaWork.h"

#include <memory>

namespace tavlo {
class MediaDecoding;
}

namespace tavlo::testing {

class InProcessMediaWork final : public MediaRequestPerformer {
public:
    explicit InProcessMediaWork(Executor& executor);

    Task<MediaAnswer> perform(MediaLane lane, MediaRequest request, FileDescriptor input) override;

private:
    Executor& executor_;
    MediaWork work_;
};

// A MediaDecoding over the work done in process.
std::shared_ptr<MediaDecoding> inProcessDecoding(Executor& executor);

} // namespace tavlo::testing
