// Secure random bytes from OpenSSL's generator, which the kernel seeds.
#include "Platform/Crypto/SecureRandom.h"

#include "Platform/Crypto/CryptoError.h"
#include "Platform/Crypto/OpenSSLLibrary.h"

#include <openssl/rand.h>

#include <algorithm>
#include <climits>

namespace tavlo {

void fillSecureRandom(std::span<std::uint8_t> buffer)
{
    prepareOpenSSL();
    // An empty buffer never enters the loop, so it asks the generator for nothing.
    while (!buffer.empty()) {
        // RAND_bytes takes its length as an int, so a longer buffer is filled in chunks of at most
        // INT_MAX bytes.
        std::size_t chunk = std::min<std::size_t>(buffer.size(), INT_MAX);
        if (RAND_bytes(buffer.data(), static_cast<int>(chunk)) != 1)
            throw CryptoError("The secure random source could not deliver bytes");
        // Moves past what was filled, which ends the loop.
        buffer = buffer.subspan(chunk);
    }
}

std::vector<std::uint8_t> secureRandomBytes(std::size_t count)
{
    std::vector<std::uint8_t> bytes(count);
    fillSecureRandom(bytes);
    return bytes;
}

} // namespace tavlo
