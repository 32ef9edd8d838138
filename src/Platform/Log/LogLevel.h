// How much an entry of the log matters, from debugging chatter to a fault of the program.
#pragma once

#include <optional>
#include <string_view>

namespace tavlo {

enum class LogLevel { debug, info, notice, error, fault };

// "debug", "info", "notice", "error", "fault".
std::string_view name(LogLevel level);
std::optional<LogLevel> logLevelNamed(std::string_view name);

} // namespace tavlo
