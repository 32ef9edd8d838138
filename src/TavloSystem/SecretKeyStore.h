// Named 32-byte secret keys kept in the user's key store; the clip sealer's key lives here.
//
// A key is read from the protected store first, then from the older one; a key that exists in
// neither is made from the secure random source, stored and read back, so the key handed out is
// always the one a later launch will find. A store that is locked or failing is an error, never
// "not found": a new key would orphan everything sealed with the old one. Keys are cached after
// the first read. The read-create-store steps run one request at a time on the store's own serial
// executor, so two first requests for a key end with one key. Key bytes are never logged.
//
// The keyring is asked in the background: a caller waits for it at most `callerWait`, then fails
// as with a keyring that did not answer, while the request goes on (within the keyring's own
// call limit) and its key is cached for the next caller; callers meanwhile share that request.
// So a keyring that keeps a request waiting costs a sealing caller (capture) a short wait, never
// the whole call limit.
#pragma once

#include "Platform/Concurrency/ContinuousClock.h"
#include "TavloDomain/SecretKeyStoring.h"
#include "TavloSystem/SecretItems.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tavlo {

class SecretKeyStore final : public SecretKeyStoring {
public:
    static constexpr const char* defaultService = "com.pemtar.Tavlo.keys";
    static constexpr const char* itemLabel = "Tavlo clip encryption key";
    static constexpr std::size_t keyByteCount = 32;

    static constexpr Duration standardCallerWait = Duration::milliseconds(500);

    // The user's keyring, with key files in the standard folder where no Secret Service runs.
    explicit SecretKeyStore(std::string service = defaultService);
    // Callers wait on `clock` (the system's when none).
    SecretKeyStore(std::string service, std::shared_ptr<SecretItems> items, Duration callerWait = standardCallerWait,
                   ContinuousClock* clock = nullptr);
    ~SecretKeyStore() override;

    Task<std::vector<std::uint8_t>> key(std::string name) override;
    Task<void> deleteKey(std::string name) override;

private:
    // The keyring and what a request needs of it; a request in the background keeps it alive.
    struct Keyring;

    static Task<void> fetchInBackground(std::shared_ptr<Keyring> keyring, std::string name, std::vector<std::uint8_t> fresh);

    std::shared_ptr<Keyring> keyring_;
    Duration callerWait_;
    ContinuousClock& clock_;
};

} // namespace tavlo
