// What a copy of the application started for a link does when another copy already runs: it hands
// the link to that copy (Links1.Open on the owner of the application's bus name) and ends.
#pragma once

#include "Platform/Concurrency/Duration.h"
#include "Platform/Desktop/DBusConnection.h"

#include <string>

namespace tavlo {

class LinkForwarding {
public:
    static constexpr Duration timeout = Duration::seconds(5);

    enum class Outcome {
        forwarded, // the running copy took the link
        nobodyRunning, // no copy owns the name: this one starts and keeps the link
    };

    // `destination` is the application's bus name (SingleInstance::busNameFor) or the unique name
    // of the copy SingleInstance handed over to. Throws DBusError when the running copy refuses the
    // link (one not of the "tavlo" scheme) or does not answer in time.
    static Outcome forward(DBusConnection& connection, const std::string& destination, const std::string& link);
};

} // namespace tavlo
