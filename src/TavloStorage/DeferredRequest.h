// A request answered once for a run of them: when none has followed for `quiet`, or `maximumLag`
// after the first of the run, whichever comes first. A request after the answer starts the next
// run. For work whose cost hardly grows with what it finds waiting, asked for after every write:
// a burst of writes is then answered a few times, not once per write.
#pragma once

#include "Platform/Concurrency/Duration.h"

#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace tavlo {

class ContinuousClock;

class DeferredRequest : public std::enable_shared_from_this<DeferredRequest> {
public:
    struct Timing {
        Duration quiet;
        Duration maximumLag;
    };

    // `answer` runs on the clock's thread; the clock's timers hold the request only weakly.
    static std::shared_ptr<DeferredRequest> make(ContinuousClock& clock, Timing timing, std::function<void()> answer);
    DeferredRequest(const DeferredRequest&) = delete;
    DeferredRequest& operator=(const DeferredRequest&) = delete;

    // Any thread.
    void request();

private:
    DeferredRequest(ContinuousClock& clock, Timing timing, std::function<void()> answer);
    void arm(Duration deadline);
    void due();

    ContinuousClock& clock_;
    const Timing timing_;
    const std::function<void()> answer_;
    std::mutex lock_; // guards the run
    // The first and the latest request of the run not answered yet; none between runs.
    std::optional<Duration> runBegan_;
    Duration lastRequest_;
};

} // namespace tavlo
