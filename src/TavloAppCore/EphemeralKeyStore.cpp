/*
 * Hands out named random keys from a locked map, making a key on its first request and returning
 * the stored bytes afterwards.
 */
#include "TavloAppCore/EphemeralKeyStore.h"

#include "Platform/Crypto/SecureRandom.h"

namespace tavlo {

Task<std::vector<std::uint8_t>> EphemeralKeyStore::key(std::string name)
{
    co_return keys_.withLock([&name](std::map<std::string, std::vector<std::uint8_t>>& keys) {
        if (const auto found = keys.find(name); found != keys.end())
            return found->second;
        std::vector<std::uint8_t> bytes = secureRandomBytes(keyByteCount);
        keys.emplace(name, bytes);
        return bytes;
    });
}

Task<void> EphemeralKeyStore::deleteKey(std::string name)
{
    // Erasing an unknown name does nothing. A later request for a deleted name draws new bytes.
    keys_.withLock([&name](std::map<std::string, std::vector<std::uint8_t>>& keys) { keys.erase(name); });
    co_return;
}

} // namespace tavlo
