// The fixed table of the 53 text transforms: each one's identifier, display group, whether it
// keeps all information of its text, and the function that runs it.
//
// Identifiers never change: chains, hotkey bindings, application profiles and automation store
// them. The table's order is the order menus list the transforms in. Both the table and the lookup
// by identifier are built once, on first use, safely from any thread, and only read afterwards.
#pragma once

#include "TavloTransforms/LinkCleaner.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavlo::TransformCatalog {

// What a transform may consult besides its text; built for one engine call and living only as
// long as it.
struct Environment {
    // An ICU or BCP 47 locale identifier; none when no locale was chosen (each transform that needs
    // one says what it uses then).
    std::optional<std::string> locale;
    // The IANA identifier of the zone dates are read and written in.
    std::string timeZone;
    const LinkCleaner& linkCleaner;
};

struct Entry {
    // Takes the text (valid UTF-8), the argument that followed the step's first ":" (none when
    // absent or empty) and the environment; returns the new text or throws TransformError.
    using Run = std::string (*)(std::string_view text, std::optional<std::string_view> argument, const Environment& environment);

    std::string_view id;
    std::string_view group;
    bool isLossless;
    Run run;
};

// The 53 entries in table order.
const std::vector<Entry>& entries();

// The entry whose identifier equals `id` exactly (case and white space count), or null.
const Entry* entry(std::string_view id);

} // namespace tavlo::TransformCatalog
