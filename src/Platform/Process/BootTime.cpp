/*
 * Loads /proc/stat in one go, finds the btime line and parses the number after its label; a step
 * that fails gives an empty result.
 */
#include "Platform/Process/BootTime.h"

#include "Platform/Files/FileDescriptor.h"

#include <fcntl.h>

#include <charconv>
#include <string_view>

namespace tavlo {

std::optional<std::int64_t> machineBootTime()
{
    const FileDescriptor file = FileDescriptor::open("/proc/stat", O_RDONLY);
    if (!file.isOpen())
        return std::nullopt;
    // A line per processor comes before it: allow for thousands of them.
    const auto bytes = readAll(file.get(), 4 * 1024 * 1024);
    if (!bytes)
        return std::nullopt;
    const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    // The newline ties the match to the start of a line. from_chars skips no spaces, so the label
    // also takes in the one before the number.
    constexpr std::string_view label = "\nbtime ";
    const std::size_t found = text.find(label);
    if (found == std::string_view::npos)
        return std::nullopt;
    const char* start = text.data() + found + label.size();
    std::int64_t seconds = 0;
    const auto [end, error] = std::from_chars(start, text.data() + text.size(), seconds);
    if (error != std::errc() || end == start)
        return std::nullopt;
    return seconds;
}

} // namespace tavlo
