// Category names and the factories of loggers and signposters.
#include "TavloSupport/Log.h"

#include <cassert>

namespace tavlo::Log {

namespace {

// Indexed by the enumerator's number, so the names must keep the order of Category: storage is 2,
// and rawValues[2] is "storage". A category added to allCategories but not here would get an empty
// name, since the array takes its length from there.
constexpr std::array<std::string_view, allCategories.size()> rawValues = {
    "app",      "capture", "storage", "search",     "detection", "media", "paste", "queue",   "hotkeys",
    "snippets", "privacy", "archive", "automation", "ipc",       "ui",    "perf",  "updates",
};

} // namespace

std::string_view rawValue(Category category)
{
    auto index = static_cast<std::size_t>(category);
    assert(index < rawValues.size());
    return rawValues[index];
}

std::optional<Category> category(std::string_view text)
{
    // Searching through rawValue() keeps both directions on one table.
    for (Category candidate : allCategories) {
        if (rawValue(candidate) == text)
            return candidate;
    }
    return std::nullopt;
}

Logger logger(Category category)
{
    return Logger(std::string(subsystem), std::string(rawValue(category)));
}

Signposter signposter(Category category)
{
    return Signposter(std::string(subsystem), std::string(rawValue(category)));
}

} // namespace tavlo::Log
