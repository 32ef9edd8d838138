// The introspection document of one path: the standard interfaces every path answers, the
// interfaces of the objects exported there with their methods and argument types, and the nodes
// below it. Internal to the desktop layer.
#pragma once

#include "Platform/Desktop/DBusObject.h"

#include <memory>
#include <string>
#include <vector>

namespace tavlo {

inline constexpr const char* introspectableInterface = "org.freedesktop.DBus.Introspectable";

std::string introspectionDocument(const std::vector<std::shared_ptr<const DBusObject>>& objects,
                                  const std::vector<std::string>& children);

} // namespace tavlo
