// Hashing of durations, for the records that hold one (retention ages, rule ages, elapsed times).
#pragma once

#include "Platform/Concurrency/Duration.h"

#include <cstddef>
#include <cstdint>
#include <functional>

template <> struct std::hash<tavlo::Duration> {
    std::size_t operator()(const tavlo::Duration& duration) const noexcept
    {
        auto count = static_cast<unsigned __int128>(duration.attosecondCount());
        auto upper = static_cast<std::uint64_t>(count >> 64);
        auto lower = static_cast<std::uint64_t>(count);
        return std::hash<std::uint64_t>{}(lower ^ (upper * 0x9e3779b97f4a7c15ULL));
    }
};
