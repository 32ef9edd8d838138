// Process-wide set-up of OpenSSL.
#include "Platform/Crypto/OpenSSLLibrary.h"

#include "Platform/Crypto/CryptoError.h"

#include <openssl/crypto.h>

namespace tavlo {

void prepareOpenSSL()
{
    // The local static makes one attempt for the whole process; threads arriving together wait for
    // it, and a failed attempt makes every later call throw too.
    static const bool prepared = OPENSSL_init_crypto(OPENSSL_INIT_NO_ATEXIT, nullptr) == 1;
    if (!prepared)
        throw CryptoError("The cryptography library could not be initialised");
}

} // namespace tavlo
