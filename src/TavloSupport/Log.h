// The program's loggers: one subsystem, one category per area of the program.
//
// Make a logger where it is needed (they are cheap) or keep one per service:
//
//     Log::logger(Log::Category::storage).error("Opening {} failed", publicValue(name));
#pragma once

#include "Platform/Log/LogValue.h"
#include "Platform/Log/Logger.h"
#include "Platform/Log/Signposter.h"

#include <array>
#include <optional>
#include <string_view>

namespace tavlo::Log {

inline constexpr std::string_view subsystem = "com.pemtar.Tavlo";

// The raw value of each category is its name; the order is fixed.
enum class Category {
    app,
    capture,
    storage,
    search,
    detection,
    media,
    paste,
    queue,
    hotkeys,
    snippets,
    privacy,
    archive,
    automation,
    ipc,
    ui,
    perf,
    updates,
};

inline constexpr std::array allCategories = {
    Category::app,        Category::capture, Category::storage, Category::search,   Category::detection, Category::media,
    Category::paste,      Category::queue,   Category::hotkeys, Category::snippets, Category::privacy,   Category::archive,
    Category::automation, Category::ipc,     Category::ui,      Category::perf,     Category::updates,
};

std::string_view rawValue(Category category);
// The category whose raw value is exactly this text (case matters); none for any other text.
std::optional<Category> category(std::string_view rawValue);

Logger logger(Category category);
Signposter signposter(Category category);

} // namespace tavlo::Log
