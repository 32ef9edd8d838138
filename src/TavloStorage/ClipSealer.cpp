// Sealing, opening and keyed hashing under the stored sealing key.
#include "TavloStorage/ClipSealer.h"

#include "Platform/Crypto/AesGcm.h"
#include "Platform/Crypto/CryptoError.h"
#include "Platform/Crypto/Hkdf.h"
#include "Platform/Crypto/Hmac.h"
#include "TavloDomain/StorageError.h"
#include "TavloSupport/Log.h"

#include <string.h>

#include <cassert>

namespace tavlo {
namespace {

// Wipes key material from memory once it has served.
class KeyBytes {
public:
    // Takes the vector by value so that callers can move the key in; the buffer wiped at the end
    // is then the one that held it, not a copy.
    explicit KeyBytes(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) { }
    KeyBytes(const KeyBytes&) = delete;
    KeyBytes& operator=(const KeyBytes&) = delete;
    // A plain memset just before the memory is freed may be optimized away; explicit_bzero is not.
    ~KeyBytes() { ::explicit_bzero(bytes_.data(), bytes_.size()); }

    // The view borrows the bytes, so it must not outlive this object.
    ByteView view() const { return bytes_; }

private:
    std::vector<std::uint8_t> bytes_;
};

// Being noreturn, it lets the callers dereference the key right after their check and end a catch
// block without a co_return.
[[noreturn]] void fail(StorageError::Case errorCase, std::string_view logLine)
{
    Log::logger(Log::Category::storage).error(logLine);
    throw StorageError(errorCase);
}

constexpr std::string_view sealFailure = "Sealing failed: no usable key";
constexpr std::string_view openFailure = "Opening sealed content failed (key missing or changed, or data altered)";
constexpr std::string_view hashFailure = "Keyed hashing failed: no usable key";

} // namespace

ClipSealer::ClipSealer(std::shared_ptr<SecretKeyStoring> keys) : keys_(std::move(keys))
{
    assert(keys_);
}

Task<std::optional<std::vector<std::uint8_t>>> ClipSealer::usableKey() const
{
    std::vector<std::uint8_t> key;
    // Whatever the store throws ends as none, so each caller can raise the error case that fits
    // its own operation.
    try {
        key = co_await keys_->key(std::string(keyName));
    } catch (...) {
        co_return std::nullopt;
    }
    // A key of the wrong length is still key material, so it is moved into KeyBytes and wiped
    // before it is dropped.
    if (key.size() != AesGcm::keySize) {
        KeyBytes wiped(std::move(key));
        co_return std::nullopt;
    }
    co_return key;
}

Task<std::vector<std::uint8_t>> ClipSealer::seal(std::vector<std::uint8_t> plain)
{
    std::optional<std::vector<std::uint8_t>> retrieved = co_await usableKey();
    if (!retrieved)
        fail(StorageError::Case::sealingFailed, sealFailure);
    // Held by the coroutine until it ends, so the key is wiped both after a successful seal and
    // when fail throws.
    const KeyBytes key(std::move(*retrieved));
    try {
        co_return AesGcm::seal(key.view(), plain);
    } catch (const CryptoError&) {
        fail(StorageError::Case::sealingFailed, sealFailure);
    }
}

Task<std::vector<std::uint8_t>> ClipSealer::open(std::vector<std::uint8_t> sealed)
{
    std::optional<std::vector<std::uint8_t>> retrieved = co_await usableKey();
    if (!retrieved)
        fail(StorageError::Case::sealedContentUnavailable, openFailure);
    const KeyBytes key(std::move(*retrieved));
    try {
        co_return AesGcm::open(key.view(), sealed);
    } catch (const CryptoError&) {
        // The case matters to callers: ClipRepository::applySealing leaves the clip sealed on it,
        // and sealOrOpenPendingClips passes over that clip and goes on with the next.
        fail(StorageError::Case::sealedContentUnavailable, openFailure);
    }
}

// The result depends only on the digest and the stored key, so equal contents give equal hashes
// and can be compared without opening anything. The derived key is wiped like the sealing key.
Task<Digest> ClipSealer::keyedHash(Digest digest)
{
    std::optional<std::vector<std::uint8_t>> retrieved = co_await usableKey();
    if (!retrieved)
        fail(StorageError::Case::sealingFailed, hashFailure);
    const KeyBytes key(std::move(*retrieved));
    // No salt: HKDF's default of 32 zero bytes. The hashing key is derived anew on every call.
    const KeyBytes hashingKey(hkdfSha256(key.view(), {}, bytesOf(hashingLabel), 32));
    co_return Digest(hmacSha256(hashingKey.view(), digest.bytes()));
}

} // namespace tavlo
