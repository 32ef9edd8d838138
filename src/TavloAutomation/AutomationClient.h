// Which front end asks: the command-line tool over the local socket, Shortcuts-style actions,
// "tavlo" links, or scripts. The raw value is what the activity ledger records before the verb
// ("cli:paste"); it is exact and case-sensitive ("url", never "URL" or "urlScheme").
#pragma once

#include "TavloDomain/RawValueEnum.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace tavlo {

enum class AutomationClient {
    cli,
    shortcuts,
    urlScheme,
    appleScript,
};

template <> struct RawValues<AutomationClient> {
    static constexpr std::array<std::string_view, 4> texts{"cli", "shortcuts", "url", "applescript"};
};

} // namespace tavlo
