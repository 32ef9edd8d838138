// The status codes of key store calls. They keep the keychain's numbers, so the key store's
// decisions (go on to the other store, treat as a duplicate, fail) read the same whatever store
// lies behind; the desktop's own conditions map onto the nearest of them.
#pragma once

#include <cstdint>

namespace tavlo::KeychainStatus {

inline constexpr std::int32_t success = 0;
inline constexpr std::int32_t itemNotFound = -25300;
inline constexpr std::int32_t duplicateItem = -25299;
// The store cannot be used by this program here; on the desktop: no Secret Service runs.
inline constexpr std::int32_t missingEntitlement = -34018;
// The store is locked and would have to ask the user; on the desktop: a locked keyring.
inline constexpr std::int32_t interactionNotAllowed = -25308;
// The store needs the user and could not get them; on the desktop: the keyring did not answer in
// time (an unlock prompt nobody sees), or Tavlo is quitting.
inline constexpr std::int32_t interactionRequired = -25315;
// The store failed for another reason (refused prompt, protocol error).
inline constexpr std::int32_t internalComponent = -26276;
// Reading or writing the private key file failed.
inline constexpr std::int32_t fileFailed = -36;

} // namespace tavlo::KeychainStatus
