// Small helpers the search tests share: a wall clock that counts its readings, UTC wall times as
// milliseconds and the moments the tests pin, beside the numbered clips and summaries of the
// domain fakes.
#pragma once

#include "DomainFakes/SampleSummaries.h"
#include "TavloSupport/TimeSource.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <limits>

namespace tavlo::testing {

constexpr std::int64_t hourMilliseconds = 3'600'000;
constexpr std::int64_t dayMilliseconds = 24 * hourMilliseconds;

// Milliseconds since 1970 of a UTC wall time.
inline std::int64_t utc(int year, unsigned month, unsigned day, int hours = 0, int minutes = 0)
{
    using namespace std::chrono;
    sys_days date = year_month_day{std::chrono::year(year), std::chrono::month(month), std::chrono::day(day)};
    return duration_cast<milliseconds>(date.time_since_epoch()).count() + hours * hourMilliseconds + minutes * 60'000;
}

// The open end of a range of times.
constexpr std::int64_t largest = std::numeric_limits<std::int64_t>::max();

// Wednesday 3 January 2024, 15:30 in Istanbul (UTC+3 all year).
inline const std::int64_t wednesday = utc(2024, 1, 3, 12, 30);

class CountingTimeSource final : public TimeSource {
public:
    explicit CountingTimeSource(std::int64_t milliseconds) : now_(milliseconds) { }

    Timestamp now() const override
    {
        ++readings_;
        return Timestamp(now_.load());
    }
    void set(std::int64_t milliseconds) { now_ = milliseconds; }
    int readings() const { return readings_; }

private:
    std::atomic<std::int64_t> now_;
    mutable std::atomic<int> readings_ = 0;
};

} // namespace tavlo::testing
