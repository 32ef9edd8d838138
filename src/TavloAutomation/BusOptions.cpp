/*
 * Checks an options dictionary in two stages. The constructor goes over the keys at once and
 * refuses unknown or repeated ones; the type of a value is checked when its getter is called. The
 * dictionary is kept by reference, so it must outlive this object.
 */
#include "TavloAutomation/BusOptions.h"

#include "TavloAutomation/AutomationBusError.h"

#include <algorithm>
#include <set>

namespace tavlo {

BusOptions::BusOptions(const DBusValue& options, std::initializer_list<std::string_view> known) : options_(options)
{
    // Holds views of the key strings inside the dictionary, not copies.
    std::set<std::string_view> seen;
    for (const DBusValue& entry : options_.items()) {
        // The first item of a dictionary entry is its key; an entry without a string key is passed
        // over.
        const std::string* key = entry.item(0) ? entry.item(0)->asString() : nullptr;
        if (key == nullptr)
            continue;
        if (std::find(known.begin(), known.end(), *key) == known.end())
            throw AutomationBusError::invalidArguments("Unknown option \"" + *key + "\"");
        if (!seen.insert(*key).second)
            throw AutomationBusError::invalidArguments("The option \"" + *key + "\" is given twice");
    }
}

const DBusValue* BusOptions::value(std::string_view key) const
{
    return options_.find(key);
}

void BusOptions::refuse(std::string_view key, std::string_view expected)
{
    throw AutomationBusError::invalidArguments("The option \"" + std::string(key) + "\" must be " + std::string(expected));
}

std::optional<std::string> BusOptions::text(std::string_view key) const
{
    const DBusValue* found = value(key);
    if (found == nullptr)
        return std::nullopt;
    const std::string* text = found->asString();
    // refuse() does not return, so the dereference below is reached with a string present.
    if (text == nullptr)
        refuse(key, "a string");
    return *text;
}

std::optional<std::int64_t> BusOptions::integer(std::string_view key) const
{
    const DBusValue* found = value(key);
    if (found == nullptr)
        return std::nullopt;
    const std::optional<std::int64_t> number = found->asInteger();
    if (!number)
        refuse(key, "an integer");
    return number;
}

std::optional<bool> BusOptions::flag(std::string_view key) const
{
    const DBusValue* found = value(key);
    if (found == nullptr)
        return std::nullopt;
    const std::optional<bool> flag = found->asBool();
    if (!flag)
        refuse(key, "a boolean");
    return flag;
}

std::optional<std::vector<std::string>> BusOptions::texts(std::string_view key) const
{
    const DBusValue* found = value(key);
    if (found == nullptr)
        return std::nullopt;
    const DBusValue& list = found->unwrapped();
    // The element signature decides, not the items, so an empty list of another type is refused
    // too. The unchecked dereference in the loop relies on this test.
    if (list.type() != DBusValue::Type::array || list.elementSignature() != "s")
        refuse(key, "a list of strings");
    std::vector<std::string> texts;
    for (const DBusValue& item : list.items())
        texts.push_back(*item.asString());
    return texts;
}

} // namespace tavlo
