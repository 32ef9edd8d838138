/*
 * Makes one bus call and sorts its result: a normal return is forwarded, a missing service is
 * nobodyRunning, and any other DBusError goes on to the caller.
 */
#include "TavloAutomation/LinkForwarding.h"

#include "Platform/Desktop/DBusError.h"
#include "TavloAutomation/LinksBusObject.h"

namespace tavlo {

LinkForwarding::Outcome LinkForwarding::forward(DBusConnection& connection, const std::string& destination, const std::string& link)
{
    try {
        connection.call(
            {destination, std::string(LinksBusObject::path), std::string(LinksBusObject::interface), "Open", {DBusValue::string(link)}},
            timeout);
        return Outcome::forwarded;
    } catch (const DBusError& error) {
        // A timeout does not count as absence, since the owner may already have received the link.
        if (error.isServiceMissing())
            return Outcome::nobodyRunning;
        throw;
    }
}

} // namespace tavlo
