// Reading the fixed arguments of a bus call, whose types the connection has checked already.
// Identifiers that are no UUID are refused as InvalidArgs, naming what they should identify.
#pragma once

#include "Platform/Desktop/DBusObject.h"
#include "TavloSupport/UUID.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tavlo {

class BusArguments {
public:
    static std::string text(const DBusInvocation& call, std::size_t index);
    static std::vector<std::string> texts(const DBusInvocation& call, std::size_t index);
    static UUID uuid(const std::string& text, std::string_view what);
    static std::vector<UUID> uuids(const std::vector<std::string>& texts, std::string_view what);

    // The identifiers as the domain's identifier type.
    template <typename ID> static std::vector<ID> identifiers(const std::vector<std::string>& texts, std::string_view what)
    {
        std::vector<ID> ids;
        for (const UUID& uuid : uuids(texts, what))
            ids.emplace_back(uuid);
        return ids;
    }
};

} // namespace tavlo
