// Where the user was working when something was copied: read from the front window of one
// application by the window-context provider, turned into provenance by capture.
//
// The empty context (all fields absent) is what every failure and every refusal gives.
#pragma once

#include "Platform/Text/URL.h"

#include <optional>
#include <string>

namespace tavlo {

struct WindowContext {
    std::optional<std::string> windowTitle; // present only when not empty
    std::optional<URL> url; // the web address the window shows
    std::optional<std::string> documentPath; // a file path, not percent-encoded
    std::optional<std::string> display; // the name of the screen showing most of the window

    bool isEmpty() const { return !windowTitle && !url && !documentPath && !display; }
    bool operator==(const WindowContext&) const = default;
};

} // namespace tavlo
