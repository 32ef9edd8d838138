// Moving DBusValue arguments into and out of libdbus messages. Internal to the desktop layer.
#pragma once

#include "Platform/Desktop/DBusValue.h"

#include <dbus/dbus.h>

#include <string>
#include <vector>

namespace tavlo {

// Appends every value to the message's arguments; false when libdbus runs out of memory.
bool appendArguments(DBusMessage* message, const std::vector<DBusValue>& arguments);

// Every argument of the message, decoded.
std::vector<DBusValue> readArguments(DBusMessage* message);

// A string that libdbus returns, which is null where a message has no such field, as text.
inline std::string textOf(const char* text)
{
    return text != nullptr ? text : "";
}

} // namespace tavlo
