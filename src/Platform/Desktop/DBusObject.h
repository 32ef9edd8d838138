// An object this program serves on a bus: the methods of one interface at one path.
//
// Each method takes the call's arguments and gives the reply's. It runs on a thread of the shared
// pool, so it answers soon and hands longer work to its owner's executor; a DBusError it throws
// becomes an error reply of that name, any other exception the generic "Failed" error. Calls reach
// a method only from connections of the user this program runs as: a call from anyone else is
// answered with "AccessDenied" and never reaches it.
#pragma once

#include "Platform/Desktop/DBusValue.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace tavlo {


struct DBusInvocation {
    std::string sender;  // the unique name of the caller's connection
    std::vector<DBusValue> arguments;
};

struct DBusObject {
    using Method = std::function<std::vector<DBusValue>(const DBusInvocation&)>;

    std::string path;
    std::string interface;
    std::map<std::string, Method> methods;
};

} // namespace tavlo
