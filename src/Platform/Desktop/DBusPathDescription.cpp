/*
 * Builds the introspection XML of one path as a string. pathDescription writes the fixed header,
 * passes two standard interfaces and then the exported objects through the same appendInterface,
 * and ends with the child nodes.
 */
#include "Platform/Desktop/DBusPathDescription.h"

namespace tavlo {

namespace {

// Names and signatures are D-Bus identifiers and type codes: nothing in them needs escaping.
void appendArgument(std::string& document, const DBusArgument& argument, const char* direction)
{
    document += "      <arg name=\"" + argument.name + "\" type=\"" + argument.signature + "\" direction=\"" + direction + "\"/>\n";
}

// Methods come out in name order, because the map is sorted; inputs precede outputs, each in
// declared order, which is the order of the signature.
void appendInterface(std::string& document, const DBusObject& object)
{
    document += "  <interface name=\"" + object.interface + "\">\n";
    for (const auto& [name, method] : object.methods) {
        document += "    <method name=\"" + name + "\">\n";
        for (const DBusArgument& input : method.inputs)
            appendArgument(document, input, "in");
        for (const DBusArgument& output : method.outputs)
            appendArgument(document, output, "out");
        document += "    </method>\n";
    }
    document += "  </interface>\n";
}

} // namespace

std::string pathDescription(const std::vector<std::shared_ptr<const DBusObject>>& objects, const std::vector<std::string>& children)
{
    std::string document = "<!DOCTYPE node PUBLIC \"-//freedesktop//DTD D-BUS Object Introspection 1.0//EN\"\n"
                           " \"http://www.freedesktop.org/standards/dbus/1.0/introspect.dtd\">\n"
                           "<node>\n";
    // The standard interfaces are described by temporary objects with an empty path and empty
    // handlers, since only names and argument types are read here. "Ping" with {} has neither
    // inputs nor outputs.
    appendInterface(document, {"", descriptionInterface, {{"Introspect", {{}, {{"xml_data", "s"}}, {}}}}});
    appendInterface(document, {"", "org.freedesktop.DBus.Peer", {{"Ping", {}}, {"GetMachineId", {{}, {{"machine_uuid", "s"}}, {}}}}});
    for (const auto& object : objects)
        appendInterface(document, *object);
    // Child nodes are listed by name only, so a caller walks the tree by asking each child path in
    // turn. A path with children but no objects still gets a full document.
    for (const std::string& child : children)
        document += "  <node name=\"" + child + "\"/>\n";
    document += "</node>\n";
    return document;
}

} // namespace tavlo
