// Rendering and writing of log messages.
#include "Platform/Log/Logger.h"

#include "Platform/Log/LogStore.h"

#include <chrono>

namespace tavlo {

std::string renderLogMessage(std::string_view format, std::span<const LogValue> values)
{
    std::string message;
    message.reserve(format.size() + 16 * values.size());
    std::size_t nextValue = 0;
    while (!format.empty()) {
        std::size_t placeholder = format.find("{}");
        // When the values run out, the rest goes in as it stands: "a {} b {}" with the one value
        // "x", marked public, gives "a x b {}".
        if (placeholder == std::string_view::npos || nextValue == values.size()) {
            message.append(format);
            break;
        }
        message.append(format.substr(0, placeholder));
        const LogValue& value = values[nextValue++];
        message.append(value.privacy == LogPrivacy::publicValue ? std::string_view(value.text) : std::string_view("<private>"));
        // The search goes on in what is left of format, not in the message built so far, so a "{}"
        // inside a value takes no further value.
        format.remove_prefix(placeholder + 2);
    }
    return message;
}

Logger::Logger(std::string subsystem, std::string category) : Logger(std::move(subsystem), std::move(category), LogStore::shared())
{
}

// Keeps only the store's address, so the store has to outlive the logger and its copies.
Logger::Logger(std::string subsystem, std::string category, LogStore& store)
    : subsystem_(std::move(subsystem)), category_(std::move(category)), store_(&store)
{
}

bool Logger::isEnabled(LogLevel level) const
{
    return store_->isEnabled(level);
}

void Logger::write(LogLevel level, std::string message) const
{
    store_->write(LogEntry{std::chrono::system_clock::now(), level, subsystem_, category_, std::move(message), std::nullopt});
}

} // namespace tavlo
