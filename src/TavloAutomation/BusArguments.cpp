/*
 * Reads the positional arguments of a bus call as strings and parses identifiers from them. Lists
 * go through the single-identifier function, so one malformed entry refuses the whole list.
 */
#include "TavloAutomation/BusArguments.h"

#include "TavloAutomation/AutomationBusError.h"

namespace tavlo {

std::string BusArguments::text(const DBusInvocation& call, std::size_t index)
{
    // An argument holding no string reads as the empty text and raises no error.
    const std::string* text = call.arguments.at(index).asString();
    return text ? *text : std::string();
}

std::vector<std::string> BusArguments::texts(const DBusInvocation& call, std::size_t index)
{
    std::vector<std::string> texts;
    // An item without a string becomes an empty entry, which keeps the positions of the others.
    for (const DBusValue& item : call.arguments.at(index).items())
        texts.push_back(item.asString() ? *item.asString() : std::string());
    return texts;
}

UUID BusArguments::uuid(const std::string& text, std::string_view what)
{
    const std::optional<UUID> parsed = UUID::parse(text);
    if (!parsed)
        throw AutomationBusError::invalidArguments("\"" + text + "\" is no " + std::string(what) + " identifier");
    return *parsed;
}

std::vector<UUID> BusArguments::uuids(const std::vector<std::string>& texts, std::string_view what)
{
    std::vector<UUID> uuids;
    uuids.reserve(texts.size());
    for (const std::string& text : texts)
        uuids.push_back(uuid(text, what));
    return uuids;
}

} // namespace tavlo
