// How a setting's value type is written to the preference store and read back.
#include "TavloSettings/PreferenceStorable.h"

#include <cmath>

namespace tavlo {

std::optional<std::int64_t> wholeNumber(const PropertyListValue& stored)
{
    if (const auto* integer = stored.integer())
        return *integer;
    const auto* real = stored.real();
    if (!real || !std::isfinite(*real) || std::trunc(*real) != *real)
        return std::nullopt;
    // -2^63 is exact as a double; 2^63 is the first value that no longer fits.
    constexpr double lowest = -9223372036854775808.0;
    constexpr double beyond = 9223372036854775808.0;
    if (*real < lowest || *real >= beyond)
        return std::nullopt;
    return static_cast<std::int64_t>(*real);
}

std::optional<bool> PreferenceStorable<bool>::fromPreferenceValue(const PropertyListValue& stored)
{
    const auto* boolean = stored.boolean();
    return boolean ? std::optional<bool>(*boolean) : std::nullopt;
}

std::optional<std::string> PreferenceStorable<std::string>::fromPreferenceValue(const PropertyListValue& stored)
{
    const auto* text = stored.string();
    return text ? std::optional<std::string>(*text) : std::nullopt;
}

PropertyListValue PreferenceStorable<std::vector<std::string>>::preferenceValue(const std::vector<std::string>& value)
{
    return PropertyListValue::Array(value.begin(), value.end());
}

std::optional<std::vector<std::string>> PreferenceStorable<std::vector<std::string>>::fromPreferenceValue(const PropertyListValue& stored)
{
    const auto* elements = stored.array();
    if (!elements)
        return std::nullopt;
    std::vector<std::string> texts;
    texts.reserve(elements->size());
    for (const auto& element : *elements) {
        const auto* text = element.string();
        if (!text)
            return std::nullopt;
        texts.push_back(*text);
    }
    return texts;
}

std::optional<Duration> PreferenceStorable<Duration>::fromPreferenceValue(const PropertyListValue& stored)
{
    const auto milliseconds = wholeNumber(stored);
    return milliseconds ? std::optional<Duration>(Duration::milliseconds(*milliseconds)) : std::nullopt;
}

} // namespace tavlo
