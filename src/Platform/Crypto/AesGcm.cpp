// AES-256-GCM sealed boxes over OpenSSL's EVP cipher interface.
#include "Platform/Crypto/AesGcm.h"

#include "Platform/Crypto/CryptoError.h"
#include "Platform/Crypto/OpenSSLLibrary.h"
#include "Platform/Crypto/SecureRandom.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <climits>
#include <memory>
#include <string>

namespace tavlo::AesGcm {

namespace {

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// The library gets only a pointer to the key and reads 32 bytes from it, so a shorter key has to
// be stopped here.
void requireKey(ByteView key)
{
    if (key.size() != keySize)
        throw CryptoError("An AES-256-GCM key has 32 bytes, not " + std::to_string(key.size()));
}

// The EVP calls take lengths as int; this check keeps the casts in seal and open from overflowing.
void requireLength(std::size_t length)
{
    if (length > INT_MAX)
        throw CryptoError("AES-GCM sealing of more than 2 GiB at once is not supported");
}

// Sets the cipher up in the order GCM needs: choose the cipher and direction, set the nonce
// length, then hand over key and nonce. The final -1 leaves the direction as first set. The chain
// stops at the first failure, a null context included.
CipherContext startCipher(bool encrypting, ByteView key, ByteView nonce)
{
    prepareOpenSSL();
    CipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    bool started = context && EVP_CipherInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr, encrypting ? 1 : 0) == 1
        && EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(nonceSize), nullptr) == 1
        && EVP_CipherInit_ex(context.get(), nullptr, nullptr, key.data(), nonce.data(), -1) == 1;
    if (!started)
        throw CryptoError("Could not start AES-256-GCM in the cryptography library");
    return context;
}

} // namespace

// Builds the box in place. A plaintext of 5 bytes gives 33: the nonce in bytes 0 to 11, the
// ciphertext in 12 to 16 and the tag in 17 to 32.
std::vector<std::uint8_t> seal(ByteView key, ByteView plaintext)
{
    requireKey(key);
    requireLength(plaintext.size());
    std::vector<std::uint8_t> box(plaintext.size() + boxOverhead);
    ByteView nonce(box.data(), nonceSize);
    // Must come before startCipher, which reads the nonce through the view into the box. A
    // repeated nonce under one key would break GCM's secrecy and its tag.
    fillSecureRandom(std::span(box.data(), nonceSize));

    CipherContext context = startCipher(true, key, nonce);
    std::uint8_t* ciphertext = box.data() + nonceSize;
    int written = 0;
    int finalWritten = 0;
    // An empty plaintext has nothing to feed, but the final call still runs and yields a tag. The
    // tag can be fetched only after that call.
    bool sealed = (plaintext.empty()
                   || EVP_CipherUpdate(context.get(), ciphertext, &written, plaintext.data(), static_cast<int>(plaintext.size())) == 1)
        && EVP_CipherFinal_ex(context.get(), ciphertext + written, &finalWritten) == 1
        && EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, static_cast<int>(tagSize), ciphertext + plaintext.size()) == 1;
    if (!sealed || static_cast<std::size_t>(written + finalWritten) != plaintext.size())
        throw CryptoError("AES-256-GCM encryption failed in the cryptography library");
    return box;
}

std::vector<std::uint8_t> open(ByteView key, ByteView box)
{
    requireKey(key);
    // Comes before the sizes are worked out, since subtracting the overhead from a shorter box
    // would wrap round to a huge length.
    if (box.size() < boxOverhead)
        throw CryptoError("A sealed box has at least 28 bytes; this one has " + std::to_string(box.size()));
    requireLength(box.size());
    ByteView nonce = box.first(nonceSize);
    // A box of 33 bytes leaves 33 - 28 = 5 bytes of ciphertext; one of exactly 28 leaves none and
    // opens to an empty plaintext.
    ByteView ciphertext = box.subspan(nonceSize, box.size() - boxOverhead);
    ByteView tag = box.last(tagSize);

    CipherContext context = startCipher(false, key, nonce);
    std::vector<std::uint8_t> plaintext(ciphertext.size());
    int written = 0;
    int finalWritten = 0;
    bool decrypted = ciphertext.empty()
        || EVP_CipherUpdate(context.get(), plaintext.data(), &written, ciphertext.data(), static_cast<int>(ciphertext.size())) == 1;
    // The tag is only read, although the control call takes a non-const pointer.
    bool verified = decrypted
        && EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(tagSize), const_cast<std::uint8_t*>(tag.data())) == 1
        && EVP_CipherFinal_ex(context.get(), plaintext.data() + written, &finalWritten) == 1;
    // GCM writes out plaintext before the final call checks the tag, so bytes that failed the
    // check are wiped and never reach the caller.
    if (!verified) {
        OPENSSL_cleanse(plaintext.data(), plaintext.size());
        throw CryptoError("The sealed box does not open: it was altered or sealed under another key");
    }
    return plaintext;
}

} // namespace tavlo::AesGcm
