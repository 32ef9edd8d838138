// What rendering a template reads besides the template and the user's answers: the moment it is
// rendered at, the locale dates are written in, the reader of the clipboard history and the date
// format of placeholders that carry none. It holds a function, so it has no equality.
#pragma once

#include "Platform/Concurrency/Task.h"
#include "TavloSupport/Timestamp.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace tavlo {

struct TemplateContext {
    // The text of the history entry an index names, or none. It may be called from any thread.
    using ClipboardReader = std::function<Task<std::optional<std::string>>(std::int64_t index)>;

    // Every argument is required; the clipboard reader comes last.
    TemplateContext(Timestamp now, std::string locale, std::optional<std::string> dateFormat, ClipboardReader clipboard)
        : now(now), locale(std::move(locale)), clipboard(std::move(clipboard)), dateFormat(std::move(dateFormat))
    {
    }

    Timestamp now;
    std::string locale; // a locale identifier such as "en_US" or "tr_TR"
    ClipboardReader clipboard;
    std::optional<std::string> dateFormat;
};

} // namespace tavlo
