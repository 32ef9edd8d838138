// Values interpolated into log messages, each public or private.
//
// A private value is written as "<private>" everywhere the log goes, so secrets and clip content
// never reach a file or the terminal. Unmarked texts are private; unmarked numbers and Booleans
// are public. Mark a value public only when it can never carry user content.
#pragma once

#include <concepts>
#include <string>
#include <string_view>

namespace tavlo {

enum class LogPrivacy { publicValue, privateValue };

struct LogValue {
    std::string text;
    LogPrivacy privacy = LogPrivacy::privateValue;
};

template <typename Value> struct MarkedLogValue {
    const Value& value;
    LogPrivacy privacy;
};

template <typename Value> MarkedLogValue<Value> publicValue(const Value& value)
{
    return {value, LogPrivacy::publicValue};
}

template <typename Value> MarkedLogValue<Value> privateValue(const Value& value)
{
    return {value, LogPrivacy::privateValue};
}

inline LogValue makeLogValue(std::string_view text)
{
    return {std::string(text), LogPrivacy::privateValue};
}
inline LogValue makeLogValue(const char* text)
{
    return makeLogValue(std::string_view(text));
}
inline LogValue makeLogValue(const std::string& text)
{
    return makeLogValue(std::string_view(text));
}
inline LogValue makeLogValue(bool value)
{
    return {value ? "true" : "false", LogPrivacy::publicValue};
}

// Six significant digits, as "%g" writes them.
LogValue makeLogValue(double value);

template <typename Integer>
requires std::integral<Integer> &&(!std::same_as<Integer, bool>)LogValue makeLogValue(Integer value)
{
    return {std::to_string(value), LogPrivacy::publicValue};
}

template <typename Value> LogValue makeLogValue(const MarkedLogValue<Value>& marked)
{
    LogValue value = makeLogValue(marked.value);
    value.privacy = marked.privacy;
    return value;
}

} // namespace tavlo
