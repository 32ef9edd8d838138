// A logger of one subsystem and category.
//
//     logger.error("Opening {} failed: {}", publicValue(path), reason);
//
// Each "{}" takes the next value; a private value (any unmarked text) is written as "<private>".
// When the level is not enabled nothing is formatted. Loggers are cheap to make and copy, and
// safe to share between threads.
#pragma once

#include "Platform/Log/LogLevel.h"
#include "Platform/Log/LogValue.h"

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace tavlo {

class LogStore;

// Fills the "{}" placeholders of `format` in order. Placeholders without a value stay as written;
// values without a placeholder are dropped.
std::string renderLogMessage(std::string_view format, std::span<const LogValue> values);

class Logger {
public:
    // Writes to the process's shared store.
    Logger(std::string subsystem, std::string category);
    Logger(std::string subsystem, std::string category, LogStore& store);

    const std::string& subsystem() const { return subsystem_; }
    const std::string& category() const { return category_; }
    bool isEnabled(LogLevel level) const;

    template <typename... Values> void log(LogLevel level, std::string_view format, const Values&... values) const
    {
        if (!isEnabled(level))
            return;
        std::array<LogValue, sizeof...(Values)> rendered{makeLogValue(values)...};
        write(level, renderLogMessage(format, rendered));
    }

    template <typename... Values> void debug(std::string_view format, const Values&... values) const
    {
        log(LogLevel::debug, format, values...);
    }
    template <typename... Values> void info(std::string_view format, const Values&... values) const
    {
        log(LogLevel::info, format, values...);
    }
    template <typename... Values> void notice(std::string_view format, const Values&... values) const
    {
        log(LogLevel::notice, format, values...);
    }
    template <typename... Values> void error(std::string_view format, const Values&... values) const
    {
        log(LogLevel::error, format, values...);
    }
    template <typename... Values> void fault(std::string_view format, const Values&... values) const
    {
        log(LogLevel::fault, format, values...);
    }

private:
    void write(LogLevel level, std::string message) const;

    std::string subsystem_;
    std::string category_;
    LogStore* store_;
};

} // namespace tavlo
