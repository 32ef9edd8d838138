// How every automation front end reaches the running application: it runs commands and checks
// accesses there, and hands out the six ports that clip, transform and pinboard work needs.
//
// The application shell implements it once over the application model and its services; tests
// implement it over a real library. `handle` returns once the application has carried the command
// out and throws AutomationError when it cannot; `authorize` writes the access to the activity
// ledger and throws AutomationError::locked when it needs the application unlocked and the lock is
// engaged. Both may be called from any task, several at once; the ports guard their own state.
// `allowsSensitiveText` is the user's answer to whether the caller may have the text of sensitive
// clips (the application asks in a prompt naming the program); a host that cannot ask refuses.
#pragma once

#include "Platform/Concurrency/Task.h"
#include "TavloAutomation/AutomationAccess.h"
#include "TavloAutomation/AutomationCaller.h"
#include "TavloAutomation/AutomationCommand.h"
#include "TavloDomain/ClipSearching.h"
#include "TavloDomain/ClipStore.h"
#include "TavloDomain/OrganizationStore.h"
#include "TavloDomain/PastePerforming.h"
#include "TavloDomain/ProfileStore.h"
#include "TavloDomain/Transforming.h"

#include <string>

namespace tavlo {

class AutomationHost {
public:
    virtual ~AutomationHost() = default;

    virtual Task<void> handle(AutomationCommand command) = 0;
    virtual Task<void> authorize(AutomationAccess access) = 0;
    virtual ClipStore& clips() = 0;
    virtual ClipSearching& search() = 0;
    // The application's paste service, wrapped so that each real paste is written to the ledger.
    virtual PastePerforming& paste() = 0;
    virtual const Transforming& transforms() = 0;
    virtual OrganizationStore& organization() = 0;
    virtual ProfileStore& profiles() = 0;
    // A plain-text diagnostics report; a host without one says so.
    virtual Task<std::string> diagnostics();
    virtual Task<bool> allowsSensitiveText(AutomationCaller caller);
};

} // namespace tavlo
