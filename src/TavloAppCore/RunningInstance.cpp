/*
 * Looks up the process that holds a bus name, then sends it calls without arguments on the object
 * InstanceService describes. find() records the owner's unique name and process identity once, and
 * later calls go to that unique name, so they cannot reach a successor that takes over the bus
 * name. A DBusError becomes an empty result or false.
 */
#include "TavloAppCore/RunningInstance.h"

#include "Platform/Desktop/DBusError.h"
#include "TavloAppCore/InstanceService.h"

namespace tavlo {

namespace {

const Duration callTimeout = Duration::seconds(2);

} // namespace

RunningInstance::RunningInstance(std::shared_ptr<DBusConnection> connection, std::string uniqueName, ProcessIdentity process)
    : connection_(std::move(connection)), uniqueName_(std::move(uniqueName)), process_(process)
{
}

std::optional<RunningInstance> RunningInstance::find(std::shared_ptr<DBusConnection> connection, const std::string& busName)
{
    try {
        const std::string owner = connection->nameOwner(busName, callTimeout);
        // Without an owner there is nobody to talk to; when the owner is our own unique name, this
        // connection holds the name itself.
        if (owner.empty() || owner == connection->uniqueName())
            return std::nullopt;
        // Asked by unique name rather than by busName, so the id belongs to the connection stored
        // below even if the name changes hands between the two calls.
        const auto pid = connection->connectionProcessID(owner, callTimeout);
        const auto process = ProcessIdentity::of(static_cast<pid_t>(pid));
        if (!process)
            return std::nullopt;
        return RunningInstance(std::move(connection), owner, *process);
    } catch (const DBusError&) {
        return std::nullopt;
    }
}

std::optional<std::string> RunningInstance::text(const char* member) const
{
    try {
        const auto reply = connection_->call(
            {uniqueName_, std::string(InstanceService::objectPath), std::string(InstanceService::interfaceName), member, {}}, callTimeout);
        // A reply without values, a null asString() and an empty string all count as no answer.
        const std::string* value = reply.empty() ? nullptr : reply.front().asString();
        if (value == nullptr || value->empty())
            return std::nullopt;
        return *value;
    } catch (const DBusError&) {
        return std::nullopt;
    }
}

bool RunningInstance::invoke(const char* member) const
{
    try {
        connection_->call({uniqueName_, std::string(InstanceService::objectPath), std::string(InstanceService::interfaceName), member, {}},
                          callTimeout);
        // True means that the call was answered, not that the other process has ended;
        // isTerminated() tells that.
        return true;
    } catch (const DBusError&) {
        return false;
    }
}

std::optional<std::string> RunningInstance::version() const
{
    return text("Version");
}
std::optional<std::string> RunningInstance::executable() const
{
    return text("Executable");
}
bool RunningInstance::reopen() const
{
    return invoke("Reopen");
}
bool RunningInstance::quit() const
{
    return invoke("Quit");
}

} // namespace tavlo
