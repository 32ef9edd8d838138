// Message digests: SHA-256 for content and blob names, SHA-1 and MD5 for the text transforms
// that show them. One-shot or fed in chunks.
#pragma once

#include "Platform/Crypto/ByteView.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace tavlo {

enum class HashAlgorithm { sha256, sha1, md5 };

class Hasher {
public:
    explicit Hasher(HashAlgorithm algorithm);
    ~Hasher();
    Hasher(Hasher&&) noexcept;
    Hasher& operator=(Hasher&&) noexcept;

    // The digest of one buffer.
    static std::vector<std::uint8_t> hash(HashAlgorithm algorithm, ByteView bytes);
    static std::size_t digestSize(HashAlgorithm algorithm);

    void update(ByteView bytes);
    // Ends the computation; the hasher may not be fed or finished again.
    std::vector<std::uint8_t> finish();

private:
    struct Context;
    std::unique_ptr<Context> context_;
};

} // namespace tavlo
