// Named secret keys: the keychain store, or in isolated mode one that lives only in memory. The
// clip sealer keeps the sealing key here.
#pragma once

#include "Platform/Concurrency/Task.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tavlo {

class SecretKeyStoring {
public:
    virtual ~SecretKeyStoring() = default;

    // The key stored under the name; when there is none yet a new one is generated, stored and
    // given. Throws on failure.
    virtual Task<std::vector<std::uint8_t>> key(std::string name) = 0;
    // Removes the key stored under the name. Throws on failure.
    virtual Task<void> deleteKey(std::string name) = 0;
};

} // namespace tavlo
