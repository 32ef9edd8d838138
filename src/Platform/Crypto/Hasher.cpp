// Message digests over OpenSSL's EVP interface.
#include "Platform/Crypto/Hasher.h"

#include "Platform/Crypto/CryptoError.h"
#include "Platform/Crypto/OpenSSLLibrary.h"

#include <openssl/evp.h>

#include <cassert>

namespace tavlo {

namespace {

// The implementation of a digest, fetched from the providers once. A digest named by its legacy
// pointer (EVP_sha256()) is looked up again at every initialisation, which costs more than hashing
// a short buffer does; the recovery-phrase checksum hashes a great many of those.
const EVP_MD* fetched(const char* name, const EVP_MD* legacy)
{
    // Falls back to the legacy pointer when no provider offers the digest. A fetched
    // implementation is never freed, because the statics in messageDigest keep it for the whole
    // process.
    const EVP_MD* implementation = EVP_MD_fetch(nullptr, name, nullptr);
    return implementation != nullptr ? implementation : legacy;
}

const EVP_MD* messageDigest(HashAlgorithm algorithm)
{
    prepareOpenSSL();
    // Each static is set once, even when several threads arrive together, and only after the
    // library has been prepared above.
    static const EVP_MD* const sha256 = fetched("SHA256", EVP_sha256());
    static const EVP_MD* const sha1 = fetched("SHA1", EVP_sha1());
    static const EVP_MD* const md5 = fetched("MD5", EVP_md5());
    switch (algorithm) {
    case HashAlgorithm::sha256:
        return sha256;
    case HashAlgorithm::sha1:
        return sha1;
    case HashAlgorithm::md5:
        return md5;
    }
    assert(false && "unknown hash algorithm");
    return sha256;
}

} // namespace

// Defined here so that the header needs no OpenSSL types. The algorithm is kept because finish
// sizes its buffer from it; the finished flag serves the assertions in update and finish.
struct Hasher::Context {
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> handle{nullptr, &EVP_MD_CTX_free};
    HashAlgorithm algorithm;
    bool finished = false;
};

Hasher::Hasher(HashAlgorithm algorithm) : context_(std::make_unique<Context>())
{
    prepareOpenSSL();
    context_->handle.reset(EVP_MD_CTX_new());
    context_->algorithm = algorithm;
    if (!context_->handle || EVP_DigestInit_ex(context_->handle.get(), messageDigest(algorithm), nullptr) != 1)
        throw CryptoError("Could not start a message digest: the cryptography library refused");
}

// The destructor and moves are defaulted here, where Context is complete, as the unique_ptr needs
// to delete it. A moved-from hasher has no context and may only be assigned to or destroyed.
Hasher::~Hasher() = default;
Hasher::Hasher(Hasher&&) noexcept = default;
Hasher& Hasher::operator=(Hasher&&) noexcept = default;

// Gives 32 bytes for SHA-256, 20 for SHA-1 and 16 for MD5.
std::size_t Hasher::digestSize(HashAlgorithm algorithm)
{
    return static_cast<std::size_t>(EVP_MD_get_size(messageDigest(algorithm)));
}

void Hasher::update(ByteView bytes)
{
    assert(context_ && !context_->finished);
    // An empty view may hold a null pointer, and feeding no bytes leaves the digest unchanged.
    if (bytes.empty())
        return;
    if (EVP_DigestUpdate(context_->handle.get(), bytes.data(), bytes.size()) != 1)
        throw CryptoError("Could not feed a message digest: the cryptography library refused");
}

std::vector<std::uint8_t> Hasher::finish()
{
    assert(context_ && !context_->finished);
    // Set before the library call, so a hasher whose final step throws counts as finished too.
    context_->finished = true;
    std::vector<std::uint8_t> digest(digestSize(context_->algorithm));
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(context_->handle.get(), digest.data(), &length) != 1)
        throw CryptoError("Could not finish a message digest: the cryptography library refused");
    assert(length == digest.size());
    return digest;
}

// Hashes in a single library call, without a Context. An empty input is valid and gives the digest
// of no bytes. The buffer is sized first because the library writes the whole digest through a
// bare pointer.
std::vector<std::uint8_t> Hasher::hash(HashAlgorithm algorithm, ByteView bytes)
{
    std::vector<std::uint8_t> digest(digestSize(algorithm));
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, messageDigest(algorithm), nullptr) != 1)
        throw CryptoError("Could not compute a message digest: the cryptography library refused");
    assert(length == digest.size());
    return digest;
}

} // namespace tavlo
