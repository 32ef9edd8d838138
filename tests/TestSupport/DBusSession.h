// A private D-Bus bus for one test, with the services the test starts on it.
//
// The bus is a dbus-daemon child listening in a temporary folder; services (mock daemons, a
// keyring) are further children that see this bus as both their session and their system bus,
// so code under test that talks to "the system bus" reaches the mocks when handed this address.
// Everything is started from an argument vector, never through a shell, and torn down in reverse
// order when the object goes away. Nothing here touches the user's own session.
#pragma once

#include "TestSupport/TemporaryDirectory.h"

#include <sys/types.h>

#include <chrono>
#include <string>
#include <utility>
#include <vector>

namespace tavlo::testing {

class DBusSession {
public:
    using Environment = std::vector<std::pair<std::string, std::string>>;

    DBusSession();
    ~DBusSession();
    DBusSession(const DBusSession&) = delete;
    DBusSession& operator=(const DBusSession&) = delete;

    // The bus address, as "unix:path=...,guid=...".
    const std::string& address() const { return address_; }
    // A folder that lives as long as the bus, for services that need a home; "services.log" in
    // it holds what the bus and the services printed.
    const std::filesystem::path& folder() const { return folder_.path(); }

    // Starts a long-running program on this bus and returns its process id; it is stopped when
    // the session ends, or earlier by stopService. The text given as standard input is written
    // and the input closed.
    pid_t startService(const std::vector<std::string>& arguments, const Environment& extra = {}, const std::string& standardInput = {});
    // Kills a program started by startService and waits for its end.
    void stopService(pid_t service);

    // Starts a python-dbusmock template on this bus and waits for its name.
    void startMockTemplate(const std::string& templateName, const std::string& busName, const std::string& parameters = {});

    // Blocks until a client owns the name; throws when that does not happen in time.
    void waitForName(const std::string& name, std::chrono::seconds timeout = std::chrono::seconds(20));

    // Runs a program to its end on this bus and returns its standard output; throws with what it
    // printed when it exits with a failure.
    std::string run(const std::vector<std::string>& arguments, const Environment& extra = {}) const;

private:
    std::vector<std::string> environment(const Environment& extra) const;
    // The bus addresses, then the extra variables.
    Environment variables(const Environment& extra) const;

    TemporaryDirectory folder_;
    std::string address_;
    int log_ = -1;
    pid_t daemon_ = -1;
    std::vector<pid_t> services_;
};

} // namespace tavlo::testing
