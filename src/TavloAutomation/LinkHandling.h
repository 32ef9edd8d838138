// Where a "tavlo" link that reached the running application goes: the shell, which decides whether
// links are on, turns the link into its command, asks the user first where the command needs it
// and checks its access. Called on the main executor.
#pragma once

#include "Platform/Text/URL.h"

namespace tavlo {

class LinkHandling {
public:
    virtual ~LinkHandling() = default;

    virtual void handleLink(URL link) = 0;
};

} // namespace tavlo
