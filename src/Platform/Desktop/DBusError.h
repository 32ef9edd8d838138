// The error of a D-Bus call: the error name the peer or the bus gave, and its message.
#pragma once

#include <stdexcept>
#include <string>

namespace tavlo {

class DBusError final : public std::runtime_error {
public:
    DBusError(std::string name, const std::string& message)
        : std::runtime_error(message.empty() ? name : name + ": " + message), name_(std::move(name)), message_(message)
    {
    }

    // The D-Bus error name, such as "org.freedesktop.DBus.Error.ServiceUnknown".
    const std::string& name() const { return name_; }
    // The message alone, as the peer wrote it.
    const std::string& message() const { return message_; }

    // The call got no answer in time.
    bool isTimeout() const { return name_ == "org.freedesktop.DBus.Error.NoReply" || name_ == "org.freedesktop.DBus.Error.Timeout"; }
    // Nobody owns the destination name, and the bus cannot start anyone for it.
    bool isServiceMissing() const
    {
        return name_ == "org.freedesktop.DBus.Error.ServiceUnknown" || name_ == "org.freedesktop.DBus.Error.NameHasNoOwner";
    }
    // The connection to the bus could not be made or was lost.
    bool isDisconnected() const
    {
        return name_ == "org.freedesktop.DBus.Error.Disconnected" || name_ == "org.freedesktop.DBus.Error.NoServer"
            || name_ == "org.freedesktop.DBus.Error.FileNotFound" || name_ == "org.freedesktop.DBus.Error.BadAddress";
    }

private:
    std::string name_;
    std::string message_;
};

} // namespace tavlo
