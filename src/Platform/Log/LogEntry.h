// One entry of the log as written to its files and read back for diagnostics.
//
// The message is already rendered: private values appear in it only as "<private>".
#pragma once

#include "Platform/Log/LogLevel.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tavlo {

enum class SignpostPhase { begin, end, event };

// "begin", "end", "event".
std::string_view name(SignpostPhase phase);
std::optional<SignpostPhase> signpostPhaseNamed(std::string_view name);

// The part of an entry that times an interval: "begin" and "end" share a name and an id, and the
// end carries the time elapsed since the begin.
struct SignpostMark {
    SignpostPhase phase = SignpostPhase::event;
    std::string name;
    std::uint64_t id = 0;
    std::optional<std::chrono::nanoseconds> elapsed;
};

struct LogEntry {
    std::chrono::system_clock::time_point time;
    LogLevel level = LogLevel::notice;
    std::string subsystem;
    std::string category;
    std::string message;
    std::optional<SignpostMark> signpost;
};

} // namespace tavlo
