// The statuses of secret store calls. Their numbers never change: the key store's decisions (go on
// to the other store, treat as a duplicate, fail) and the errors it reports are made of them, and
// the desktop's own conditions map onto the nearest of them.
#pragma once

#include <cstdint>

namespace tavlo::SecretStoreStatus {

enum Code : std::int32_t {
    success = 0,
    itemNotFound = -25300,
    duplicateItem = -25299,
    // The store cannot be used by this program here: no Secret Service runs.
    missingEntitlement = -34018,
    // The store is locked and would have to ask the user: a locked keyring.
    interactionNotAllowed = -25308,
    // The store needs the user and could not get them: the keyring did not answer in time (an
    // unlock prompt nobody sees), or Tavlo is quitting.
    interactionRequired = -25315,
    // The store failed for another reason (refused prompt, protocol error).
    internalComponent = -26276,
    // Reading or writing the private key file failed.
    fileFailed = -36,
};

} // namespace tavlo::SecretStoreStatus
