// Asking polkit, on the system bus, whether this process may perform an action.
//
// The subject is this process (its pid, start time and user), so the answer is about us and
// not about whoever else is on the bus. A check that allows interaction lets polkit's
// authentication agent ask the user for their password; it blocks until the user answers, so
// run it off the main and serial executors.
#pragma once

#include "Platform/Concurrency/Duration.h"
#include "Platform/Desktop/DBusConnection.h"

#include <memory>
#include <string>

namespace tavlo {

class PolkitAuthority {
public:
    struct Result {
        bool authorized = false;
        bool challenge = false; // authorised once the user authenticates
        bool dismissed = false; // the user closed the authentication dialog
    };

    // Polkit on the bus at `address` (the system bus by default); throws DBusError when the bus
    // cannot be reached.
    explicit PolkitAuthority(const std::string& address = DBusConnection::systemBusAddress());

    // Throws DBusError: the service is missing (isServiceMissing), the action is not installed
    // ("org.freedesktop.PolicyKit1.Error.Failed"), the check was cancelled or timed out.
    Result check(const std::string& actionID, bool allowInteraction, Duration timeout, const std::string& message = {});

private:
    std::unique_ptr<DBusConnection> bus_;
};

} // namespace tavlo
