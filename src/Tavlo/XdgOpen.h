// Opening a URL with the desktop's preferred application: "xdg-open URL", started from an argument
// vector and left to run on its own.
//
// Only the schemes the application itself produces are handed over (web pages, files, mail, phone
// calls, messages, maps); anything else is refused before a process starts, so a clip's text can
// never make the desktop run a handler it did not mean to. The child runs in a session of its own,
// so the application it starts outlives us, and a thread of ours reaps it when it ends.
#pragma once

#include "Platform/Text/URL.h"

namespace tavlo {

struct XdgOpen {
    static bool isOpenable(const URL& url);
    // False when the scheme is refused or xdg-open cannot be started.
    static bool open(const URL& url);
};

} // namespace tavlo
