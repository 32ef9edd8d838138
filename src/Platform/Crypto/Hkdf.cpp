// HKDF-SHA256 through OpenSSL 3's KDF interface.
#include "Platform/Crypto/Hkdf.h"

#include "Platform/Crypto/CryptoError.h"
#include "Platform/Crypto/OpenSSLLibrary.h"

#include <openssl/core_names.h>
#include <openssl/kdf.h>
#include <openssl/params.h>

#include <memory>
#include <string>

namespace tavlo {

namespace {

using KdfHandle = std::unique_ptr<EVP_KDF, decltype(&EVP_KDF_free)>;
using KdfContextHandle = std::unique_ptr<EVP_KDF_CTX, decltype(&EVP_KDF_CTX_free)>;

// OSSL_PARAM takes non-const pointers but only reads through them.
OSSL_PARAM octetParameter(const char* name, ByteView bytes)
{
    // An empty view may hold a null pointer, so a static byte lends its address, with length 0. It
    // is static because the parameter stores the pointer and is read after this function returns.
    static std::uint8_t empty = 0;
    void* data = bytes.empty() ? &empty : const_cast<std::uint8_t*>(bytes.data());
    return OSSL_PARAM_construct_octet_string(name, data, bytes.size());
}

} // namespace

std::vector<std::uint8_t> hkdfSha256(ByteView inputKeyMaterial, ByteView salt, ByteView info, std::size_t outputLength)
{
    prepareOpenSSL();
    // HKDF numbers its blocks with one byte starting at 1, so it can give at most 255 blocks of 32
    // bytes, 8160 in all.
    constexpr std::size_t maximumLength = 255 * 32;
    if (outputLength == 0 || outputLength > maximumLength)
        throw CryptoError("HKDF-SHA256 can derive 1 to 8160 bytes, not " + std::to_string(outputLength));

    KdfHandle kdf(EVP_KDF_fetch(nullptr, OSSL_KDF_NAME_HKDF, nullptr), &EVP_KDF_free);
    KdfContextHandle context(kdf ? EVP_KDF_CTX_new(kdf.get()) : nullptr, &EVP_KDF_CTX_free);
    if (!context)
        throw CryptoError("HKDF is not available in the cryptography library");

    // A modifiable array, because the parameter takes a non-const pointer; length 0 below tells
    // the library to measure the string itself.
    char digestName[] = "SHA256";
    // Room for digest, key, salt, info and the end marker. Without a salt only four are used, and
    // the marker follows the info directly.
    OSSL_PARAM parameters[5];
    OSSL_PARAM* next = parameters;
    *next++ = OSSL_PARAM_construct_utf8_string(OSSL_KDF_PARAM_DIGEST, digestName, 0);
    *next++ = octetParameter(OSSL_KDF_PARAM_KEY, inputKeyMaterial);
    if (!salt.empty())
        *next++ = octetParameter(OSSL_KDF_PARAM_SALT, salt);
    *next++ = octetParameter(OSSL_KDF_PARAM_INFO, info);
    *next = OSSL_PARAM_construct_end();

    // The parameters only point at the caller's bytes and the digest name, so those must stay
    // alive until the derivation returns.
    std::vector<std::uint8_t> output(outputLength);
    if (EVP_KDF_derive(context.get(), output.data(), output.size(), parameters) != 1)
        throw CryptoError("HKDF-SHA256 derivation failed in the cryptography library");
    return output;
}

} // namespace tavlo
