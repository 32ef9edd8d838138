// Sealing of sensitive clips at rest: AES-256-GCM boxes and keyed content hashes, all under the
// one sealing key that the key store keeps.
//
// A box is nonce (12 random bytes) || ciphertext || tag (16 bytes), with no header, so a
// plaintext of n bytes seals into n + 28. A keyed hash is HMAC-SHA256 over a content digest,
// keyed with a key derived from the sealing key by HKDF-SHA256, so sealed clips still match
// their duplicates without keeping a plain hash. The sealer caches nothing: every operation asks
// the key store anew, so a replaced or deleted key takes effect at once. Failures are logged
// without data and thrown as StorageError; the underlying error is dropped.
#pragma once

#include "TavloDomain/ClipSealing.h"
#include "TavloDomain/SecretKeyStoring.h"

#include <memory>
#include <optional>
#include <string_view>

namespace tavlo {

class ClipSealer final : public ClipSealing {
public:
    // The key store name of the sealing key. Never change it: every box sealed so far would be
    // lost with the old name.
    static constexpr std::string_view keyName = "tavlo.clip.seal";
    // The HKDF "info" of the hashing key. Never change it: every keyed hash stored so far would
    // stop matching.
    static constexpr std::string_view hashingLabel = "tavlo.keyed-hashes";

    explicit ClipSealer(std::shared_ptr<SecretKeyStoring> keys);

    // StorageError::sealingFailed when no usable key can be had or encryption fails.
    Task<std::vector<std::uint8_t>> seal(std::vector<std::uint8_t> plain) override;
    // StorageError::sealedContentUnavailable when the key is unusable, the box is shorter than
    // 28 bytes, or its tag does not verify (another key, or altered bytes).
    Task<std::vector<std::uint8_t>> open(std::vector<std::uint8_t> sealed) override;
    // StorageError::sealingFailed when no usable key can be had.
    Task<Digest> keyedHash(Digest digest) override;

private:
    // The 32-byte sealing key; none when the store fails or holds another length (never padded,
    // cut or hashed into shape).
    Task<std::optional<std::vector<std::uint8_t>>> usableKey() const;

    std::shared_ptr<SecretKeyStoring> keys_;
};

} // namespace tavlo
