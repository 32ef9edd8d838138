// The 32-byte SHA-256 value that names blob files and identifies clip content.
//
// Digests made here always hold 32 bytes. One decoded from stored data or JSON keeps the bytes it
// was given, whatever their number, so that a damaged record round-trips unchanged; callers that
// need a real digest check the length. Equality and hashing are those of the bytes.
#pragma once

#include "Platform/Crypto/ByteView.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tavlo {

class Digest {
public:
    static constexpr std::size_t byteCount = 32;

    // Thirty-two zero bytes.
    Digest() = default;
    // Exactly 32 bytes; another length is a programming error.
    explicit Digest(ByteView bytes);
    // Any number of bytes, kept as given: for digests read back from storage or JSON.
    static Digest decoded(ByteView bytes);

    static Digest sha256(ByteView bytes);
    static Digest sha256(std::string_view text) { return sha256(bytesOf(text)); }
    // The SHA-256 of the parts fed in order into one hash state, nothing between them: the same
    // as the SHA-256 of their concatenation.
    static Digest sha256OfParts(std::span<const ByteView> parts);
    static Digest sha256OfParts(std::initializer_list<ByteView> parts)
    {
        return sha256OfParts(std::span<const ByteView>(parts.begin(), parts.size()));
    }

    ByteView bytes() const;
    std::size_t size() const { return size_; }
    // Lowercase hexadecimal, two characters per byte, no prefix or separator.
    std::string hexString() const;

    bool operator==(const Digest& other) const;

private:
    // Digests of 32 bytes or fewer live inline; only an oversized decoded value allocates.
    std::array<std::uint8_t, byteCount> inline_{};
    std::size_t size_ = byteCount;
    std::vector<std::uint8_t> oversized_;
};

} // namespace tavlo

template <> struct std::hash<tavlo::Digest> {
    std::size_t operator()(const tavlo::Digest& digest) const noexcept;
};
