// Named 32-byte secret keys kept in the user's key store; the clip sealer's key lives here.
//
// A key is read from the protected store first, then from the older one; a key that exists in
// neither is made from the secure random source, stored and read back, so the key handed out is
// always the one a later launch will find. A store that is locked or failing is an error, never
// "not found": a new key would orphan everything sealed with the old one. Keys are cached after
// the first read. The read-create-store steps run one request at a time on the store's own serial
// executor, so two first requests for a key end with one key. Key bytes are never logged.
#pragma once

#include "Platform/Concurrency/SerialExecutor.h"
#include "Platform/Concurrency/Locked.h"
#include "TavloDomain/SecretKeyStoring.h"
#include "TavloSupport/Log.h"
#include "TavloSystem/KeychainItems.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tavlo {

class KeychainKeyStore final : public SecretKeyStoring {
public:
    static constexpr const char* defaultService = "com.pemtar.Tavlo.keys";
    static constexpr const char* itemLabel = "Tavlo clip encryption key";
    static constexpr std::size_t keyByteCount = 32;

    // The user's keyring, with key files in the standard folder where no Secret Service runs.
    explicit KeychainKeyStore(std::string service = defaultService);
    KeychainKeyStore(std::string service, std::shared_ptr<KeychainItems> items);

    Task<std::vector<std::uint8_t>> key(std::string name) override;
    Task<void> deleteKey(std::string name) override;

private:
    using Key = std::vector<std::uint8_t>;

    KeychainQuery baseQuery(const std::string& name, bool protectedStore) const;
    // The stored key, none when neither store has one; throws SecurityError.
    std::optional<Key> readKey(const std::string& name);
    std::int32_t addKey(const std::string& name, const Key& key);
    std::optional<Key> cachedKey(const std::string& name) const;
    // Keeps the first key cached under a name and returns it.
    Key cache(const std::string& name, Key key);

    std::string service_;
    std::shared_ptr<KeychainItems> items_;
    Locked<std::map<std::string, Key>> cache_;
    Logger logger_;
    SerialExecutor serial_;
};

} // namespace tavlo
