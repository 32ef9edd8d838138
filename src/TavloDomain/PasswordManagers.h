// The password managers of this desktop, by the design's identifiers in the order the settings
// suggest keeping them out of capture, each matched through the one application alias table.
// Capture asks such an application for nothing but its types before the types say its copy may
// be read, whether or not the user has excluded it: its copies are secrets more often than not.
#pragma once

#include <span>
#include <string_view>

namespace tavlo::PasswordManagers {

std::span<const std::string_view> designIDs();
// Whether the application identifier (a desktop-file id, a window class, a design identifier)
// names one of them.
bool includes(std::string_view application);

} // namespace tavlo::PasswordManagers
