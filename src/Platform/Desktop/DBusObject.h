// An object this program serves on a bus: the methods of one interface at one path, each with the
// types of its arguments and of its reply, which the bus's callers can read back (Introspect).
//
// A call reaches a method only from a connection of the user the serving connection answers (this
// program's own), and only with exactly the argument types the method declares: anyone else is
// answered "AccessDenied", other arguments "InvalidArgs", and neither reaches the handler. The
// handler runs on a thread of the shared pool; it answers through its DBusReply at once or later,
// from any thread, so long work moves to its owner's executor without holding a pool thread. A
// DBusError it throws becomes an error reply of that name, any other exception the generic
// "Failed" error.
#pragma once

#include "Platform/Desktop/DBusReply.h"
#include "Platform/Desktop/DBusValue.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace tavlo {

struct DBusInvocation {
    std::string sender; // the unique name of the caller's connection
    std::vector<DBusValue> arguments;
};

// One argument or reply value as callers see it: a name for people and its D-Bus type.
struct DBusArgument {
    std::string name;
    std::string signature;
};

struct DBusMethod {
    using Handler = std::function<void(const DBusInvocation&, DBusReply)>;
    using Answer = std::function<std::vector<DBusValue>(const DBusInvocation&)>;

    std::vector<DBusArgument> inputs;
    std::vector<DBusArgument> outputs;
    Handler handler;

    // A method that answers before its handler returns.
    static DBusMethod immediate(std::vector<DBusArgument> inputs, std::vector<DBusArgument> outputs, Answer answer);

    // The concatenated types of the inputs or of the outputs.
    std::string inputSignature() const;
    std::string outputSignature() const;
};

struct DBusObject {
    std::string path;
    std::string interface;
    std::map<std::string, DBusMethod> methods;
};

} // namespace tavlo
