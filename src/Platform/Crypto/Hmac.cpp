// HMAC-SHA256 with OpenSSL's one-shot HMAC.
#include "Platform/Crypto/Hmac.h"

#include "Platform/Crypto/CryptoError.h"
#include "Platform/Crypto/OpenSSLLibrary.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <climits>

namespace tavlo {

std::array<std::uint8_t, 32> hmacSha256(ByteView key, ByteView message)
{
    prepareOpenSSL();
    if (key.size() > INT_MAX)
        throw CryptoError("An HMAC key of more than 2 GiB is not supported");
    // OpenSSL wants a non-null key pointer even for an empty key.
    static const std::uint8_t emptyKey = 0;
    std::array<std::uint8_t, 32> mac{};
    unsigned int length = 0;
    if (!HMAC(EVP_sha256(), key.empty() ? &emptyKey : key.data(), static_cast<int>(key.size()), message.data(), message.size(), mac.data(),
              &length)
        || length != mac.size())
        throw CryptoError("HMAC-SHA256 failed in the cryptography library");
    return mac;
}

} // namespace tavlo
