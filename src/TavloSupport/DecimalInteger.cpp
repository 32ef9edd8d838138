// Reading decimal integers from stored texts.
#include "TavloSupport/DecimalInteger.h"

#include <charconv>
#include <system_error>

namespace tavlo {

std::optional<std::int64_t> decimalInteger(std::string_view text)
{
    // from_chars takes one leading minus sign and nothing else before the digits, and reports a
    // value out of range instead of wrapping it.
    if (text.starts_with('+')) {
        text.remove_prefix(1);
        if (text.starts_with('-'))
            return std::nullopt;
    }
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

} // namespace tavlo
