// Names of log levels, as the log files store them.
#include "Platform/Log/LogLevel.h"

namespace tavlo {

std::string_view name(LogLevel level)
{
    switch (level) {
    case LogLevel::debug:
        return "debug";
    case LogLevel::info:
        return "info";
    case LogLevel::notice:
        return "notice";
    case LogLevel::error:
        return "error";
    case LogLevel::fault:
        return "fault";
    }
    // Reached only by a number cast to LogLevel that matches no enumerator.
    return "notice";
}

std::optional<LogLevel> logLevelNamed(std::string_view text)
{
    // Asks name() for each spelling, so the match is exact: "Info" gives none. A new level has to
    // join this list, or its stored entries would not parse back.
    for (auto level : {LogLevel::debug, LogLevel::info, LogLevel::notice, LogLevel::error, LogLevel::fault}) {
        if (name(level) == text)
            return level;
    }
    return std::nullopt;
}

} // namespace tavlo
