// The optional arguments of a bus call, given as one "a{sv}" dictionary: a missing key is an
// absent argument, so the operation's own default applies. A key the method does not know, one
// given twice or a value of the wrong type is refused as InvalidArgs, so a misspelt option never
// silently becomes its default.
#pragma once

#include "Platform/Desktop/DBusValue.h"

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavlo {

class BusOptions {
public:
    // `options` is the call's "a{sv}" argument; `known` every key the method reads.
    BusOptions(const DBusValue& options, std::initializer_list<std::string_view> known);

    std::optional<std::string> text(std::string_view key) const;
    // Any integer type.
    std::optional<std::int64_t> integer(std::string_view key) const;
    std::optional<bool> flag(std::string_view key) const;
    std::optional<std::vector<std::string>> texts(std::string_view key) const;

private:
    const DBusValue* value(std::string_view key) const;
    [[noreturn]] static void refuse(std::string_view key, std::string_view expected);

    const DBusValue& options_;
};

} // namespace tavlo
