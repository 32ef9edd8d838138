// The key store of isolated runs: named 32-byte keys made from the secure random source and kept
// in memory only, so a scratch library never reads or writes the user's keyring and its keys die
// with the process.
//
// Looking a name up and making its key happen under one lock, so two first requests for a name,
// from any threads, get the same bytes. A failing random source stores nothing and throws
// CryptoError; the next request tries again.
#pragma once

#include "Platform/Concurrency/Locked.h"
#include "TavloDomain/SecretKeyStoring.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace tavlo {

class EphemeralKeyStore final : public SecretKeyStoring {
public:
    static constexpr std::size_t keyByteCount = 32;

    Task<std::vector<std::uint8_t>> key(std::string name) override;
    // Never fails; an unknown name is no error.
    Task<void> deleteKey(std::string name) override;

private:
    Locked<std::map<std::string, std::vector<std::uint8_t>>> keys_;
};

} // namespace tavlo
