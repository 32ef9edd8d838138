// The XML description of one path that bus callers ask for: the standard interfaces every path
// answers, the interfaces of the objects exported there with their methods and argument types, and
// the nodes below it. Internal to the desktop layer.
#pragma once

#include "Platform/Desktop/DBusObject.h"

#include <memory>
#include <string>
#include <vector>

namespace tavlo {

// The standard interface whose one method returns the description.
inline constexpr const char* descriptionInterface = "org.freedesktop.DBus.Introspectable";

std::string pathDescription(const std::vector<std::shared_ptr<const DBusObject>>& objects, const std::vector<std::string>& children);

} // namespace tavlo
