// How the diagnostics texts (the permission summary, the diagnostics report) write a yes-or-no fact.
#pragma once

#include <string_view>

namespace tavlo {

constexpr std::string_view flagText(bool value)
{
    return value ? "true" : "false";
}

} // namespace tavlo
