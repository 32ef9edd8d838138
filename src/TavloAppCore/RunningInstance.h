// Another running copy of the application, seen from a copy that starts: the owner of the
// single-instance name on the session bus, and the process behind it.
//
// Its process is known by id and start time, so "terminated" means that very process has ended,
// not that its id was taken by another. Calls go to its unique name with a short time-out; one
// that fails (a copy too old to know the interface, a hung one) answers as if nothing was said.
#pragma once

#include "Platform/Desktop/DBusConnection.h"
#include "Platform/Process/ProcessIdentity.h"

#include <memory>
#include <optional>
#include <string>

namespace tavlo {

class RunningInstance {
public:
    // The current owner of `busName` when it is another connection whose process runs.
    static std::optional<RunningInstance> find(std::shared_ptr<DBusConnection> connection, const std::string& busName);

    const std::string& uniqueName() const { return uniqueName_; }
    const ProcessIdentity& process() const { return process_; }

    // Its build version; none when it has none or does not say.
    std::optional<std::string> version() const;
    // Its program file; none when it does not say.
    std::optional<std::string> executable() const;
    // False when the call failed.
    bool reopen() const;
    bool quit() const;
    bool isTerminated() const { return !process_.isRunning(); }

private:
    RunningInstance(std::shared_ptr<DBusConnection> connection, std::string uniqueName, ProcessIdentity process);
    std::optional<std::string> text(const char* member) const;
    bool invoke(const char* member) const;

    std::shared_ptr<DBusConnection> connection_;
    std::string uniqueName_;
    ProcessIdentity process_;
};

} // namespace tavlo
