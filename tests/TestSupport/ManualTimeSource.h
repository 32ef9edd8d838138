// A wall clock that tests set and advance by hand; safe to read from any thread.
#pragma once

#include "Platform/Concurrency/Duration.h"
#include "TavloSupport/TimeSource.h"

#include <atomic>
#include <cstdint>

namespace tavlo::testing {

class ManualTimeSource final : public TimeSource {
public:
    explicit ManualTimeSource(Timestamp start = Timestamp(0)) : milliseconds_(start.milliseconds) { }

    Timestamp now() const override { return Timestamp(milliseconds_.load()); }
    void set(Timestamp time) { milliseconds_.store(time.milliseconds); }
    void advance(Duration by) { set(now().advanced(by)); }

private:
    std::atomic<std::int64_t> milliseconds_;
};

} // namespace tavlo::testing
