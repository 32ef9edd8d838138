// Which user each caller of our objects runs as, by the bus's word, remembered per unique name:
// a unique name is never given to another connection, so the answer cannot go stale. Internal to
// the desktop layer; safe from any thread.
#pragma once

#include "Platform/Concurrency/Locked.h"

#include <dbus/dbus.h>

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

namespace tavlo {

class DBusCallerUsers {
public:
    // Beyond this many callers the remembered answers are dropped and asked anew.
    static constexpr std::size_t mostRemembered = 1024;

    // None when the bus does not say.
    std::optional<std::int64_t> userOf(::DBusConnection* connection, const std::string& sender);

private:
    Locked<std::unordered_map<std::string, std::int64_t>> known_;
};

} // namespace tavlo
