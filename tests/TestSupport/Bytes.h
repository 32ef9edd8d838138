// Texts as the byte vectors that pasteboards, blob stores and ciphers take, and back.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tavlo::testing {

inline std::vector<std::uint8_t> bytes(std::string_view text)
{
    return {text.begin(), text.end()};
}

inline std::string text(std::span<const std::uint8_t> data)
{
    return {data.begin(), data.end()};
}

} // namespace tavlo::testing
