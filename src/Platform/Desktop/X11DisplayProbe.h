// Whether an X server answers at a display name, asked before the toolkit starts: Qt aborts the
// process when its display cannot be opened, so a program that wants to say why it cannot run
// asks first.
#pragma once

#include <string>

namespace tavlo {

// True when a connection to `displayName` ($DISPLAY when empty) can be made; it is closed again.
bool x11DisplayAnswers(const std::string& displayName);

} // namespace tavlo
