/*
 * Asks polkit over D-Bus whether this process may do an action and turns the reply into three
 * flags. The subject is built afresh for each check. Every flag starts false and is raised only by
 * a value of the expected type, so an empty or misshapen reply reads as not authorised.
 */
#include "Platform/Desktop/PolkitAuthority.h"

#include "Platform/Process/ProcessStartTime.h"

#include <unistd.h>

namespace tavlo {
namespace {

DBusValue processSubject()
{
    // Each detail is wrapped in a variant because the dictionary mixes types: two 32-bit numbers
    // and a 64-bit one.
    auto entry = [](const char* key, DBusValue value) {
        return DBusValue::dictEntry(DBusValue::string(key), DBusValue::variant(std::move(value)));
    };
    // The start time tells this process from a later one with the same pid; 0 is sent when it
    // cannot be read. The uid is the real user's, not the effective one.
    return DBusValue::structure({DBusValue::string("unix-process"),
                                 DBusValue::array("{sv}",
                                                  {entry("pid", DBusValue::uint32(static_cast<std::uint32_t>(getpid()))),
                                                   entry("start-time", DBusValue::uint64(processStartTicks().value_or(0))),
                                                   entry("uid", DBusValue::int32(static_cast<std::int32_t>(getuid())))})});
}

} // namespace

PolkitAuthority::PolkitAuthority(const std::string& address) : bus_(DBusConnection::open(address))
{
}

PolkitAuthority::Result PolkitAuthority::check(const std::string& actionID, bool allowInteraction, Duration timeout,
                                               const std::string& message)
{
    std::vector<DBusValue> details;
    if (!message.empty())
        details.push_back(DBusValue::dictEntry(DBusValue::string("polkit.message"), DBusValue::string(message)));
    const std::uint32_t allowUserInteraction = 1;
    const auto reply = bus_->call({"org.freedesktop.PolicyKit1",
                                   "/org/freedesktop/PolicyKit1/Authority",
                                   "org.freedesktop.PolicyKit1.Authority",
                                   "CheckAuthorization",
                                   {processSubject(), DBusValue::string(actionID), DBusValue::array("{ss}", std::move(details)),
                                    DBusValue::uint32(allowInteraction ? allowUserInteraction : 0), DBusValue::string("")}},
                                  timeout);
    Result result;
    const DBusValue* answer = reply.empty() ? nullptr : &reply.front();
    if (!answer)
        return result;
    // The reply is one structure, so the flags are items of its first value. A reply of (false,
    // true, {}) sets only `challenge`.
    result.authorized = answer->item(0) && answer->item(0)->asBool().value_or(false);
    result.challenge = answer->item(1) && answer->item(1)->asBool().value_or(false);
    // The dismissal comes as the text "true" in the details, not as a boolean.
    if (const DBusValue* resultDetails = answer->item(2))
        if (const DBusValue* dismissed = resultDetails->find("polkit.dismissed"))
            result.dismissed = dismissed->asString() && *dismissed->asString() == "true";
    return result;
}

} // namespace tavlo
