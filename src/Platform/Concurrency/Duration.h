// An exact signed time span, counted in attoseconds.
//
// Retention ages, pauses, poll intervals and sleeps all use it. It keeps whole seconds and the
// attosecond remainder in one 128-bit count, so adding spans never rounds. Conversions to
// std::chrono exist for the system calls that need them; they truncate toward zero.
#pragma once

#include <chrono>
#include <compare>
#include <cstdint>

namespace tavlo {

class Duration {
public:
    using Attoseconds = __int128;
    static constexpr Attoseconds attosecondsPerSecond = 1'000'000'000'000'000'000;

    constexpr Duration() = default;

    static constexpr Duration attoseconds(Attoseconds count) { return Duration(count); }
    static constexpr Duration nanoseconds(std::int64_t count) { return Duration(Attoseconds(count) * 1'000'000'000); }
    static constexpr Duration microseconds(std::int64_t count) { return Duration(Attoseconds(count) * 1'000'000'000'000); }
    static constexpr Duration milliseconds(std::int64_t count) { return Duration(Attoseconds(count) * 1'000'000'000'000'000); }
    static constexpr Duration seconds(std::int64_t count) { return Duration(Attoseconds(count) * attosecondsPerSecond); }
    static constexpr Duration minutes(std::int64_t count) { return seconds(count * 60); }
    static constexpr Duration hours(std::int64_t count) { return seconds(count * 3600); }
    static constexpr Duration days(std::int64_t count) { return seconds(count * 86400); }
    // Seconds given as a double, rounded to the nearest attosecond.
    static Duration secondsDouble(double seconds);

    template <typename Rep, typename Period> static constexpr Duration from(std::chrono::duration<Rep, Period> span)
    {
        return nanoseconds(std::chrono::duration_cast<std::chrono::nanoseconds>(span).count());
    }

    constexpr Attoseconds attosecondCount() const { return count_; }
    // Whole seconds, truncated toward zero, and the attoseconds left over (same sign).
    constexpr std::int64_t wholeSeconds() const { return static_cast<std::int64_t>(count_ / attosecondsPerSecond); }
    constexpr std::int64_t attosecondRemainder() const { return static_cast<std::int64_t>(count_ % attosecondsPerSecond); }
    // Truncated toward zero.
    constexpr std::int64_t wholeMilliseconds() const { return static_cast<std::int64_t>(count_ / 1'000'000'000'000'000); }
    constexpr std::int64_t wholeNanoseconds() const { return static_cast<std::int64_t>(count_ / 1'000'000'000); }
    double secondsValue() const;

    std::chrono::nanoseconds chrono() const { return std::chrono::nanoseconds(wholeNanoseconds()); }

    constexpr Duration operator+(Duration other) const { return Duration(count_ + other.count_); }
    constexpr Duration operator-(Duration other) const { return Duration(count_ - other.count_); }
    // The most negative span has no opposite in 128 bits; it gives the longest positive span.
    constexpr Duration operator-() const { return count_ == minimumCount ? Duration(maximumCount) : Duration(-count_); }
    constexpr Duration operator*(std::int64_t factor) const { return Duration(count_ * factor); }
    constexpr Duration operator/(std::int64_t divisor) const { return Duration(count_ / divisor); }
    constexpr Duration& operator+=(Duration other)
    {
        count_ += other.count_;
        return *this;
    }
    constexpr Duration& operator-=(Duration other)
    {
        count_ -= other.count_;
        return *this;
    }

    constexpr auto operator<=>(const Duration&) const = default;
    constexpr bool operator==(const Duration&) const = default;

    static constexpr Duration zero() { return Duration(); }

private:
    static constexpr Attoseconds maximumCount = static_cast<Attoseconds>(~static_cast<unsigned __int128>(0) >> 1);
    static constexpr Attoseconds minimumCount = -maximumCount - 1;

    constexpr explicit Duration(Attoseconds count) : count_(count) { }
    Attoseconds count_ = 0;
};

} // namespace tavlo
