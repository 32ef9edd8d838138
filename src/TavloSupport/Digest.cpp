// Hashing, hexadecimal text and equality of Digest.
#include "TavloSupport/Digest.h"

#include "Platform/Crypto/Hasher.h"

#include <algorithm>
#include <cassert>
#include <cstring>

namespace tavlo {

Digest::Digest(ByteView bytes)
{
    // With assertions compiled out the copy below is still bounded: a longer view is cut at 32
    // bytes, a shorter one leaves zeros, and size_ stays 32.
    assert(bytes.size() == byteCount && "a digest holds exactly 32 bytes");
    std::copy_n(bytes.begin(), std::min(bytes.size(), byteCount), inline_.begin());
}

Digest Digest::decoded(ByteView bytes)
{
    Digest digest;
    // bytes() later picks the storage by this count, so both must split at the same limit: 32
    // bytes are read from inline_, 33 from oversized_.
    digest.size_ = bytes.size();
    if (bytes.size() <= byteCount)
        std::copy(bytes.begin(), bytes.end(), digest.inline_.begin());
    else
        digest.oversized_.assign(bytes.begin(), bytes.end());
    return digest;
}

Digest Digest::sha256(ByteView bytes)
{
    return Digest(Hasher::hash(HashAlgorithm::sha256, bytes));
}

Digest Digest::sha256OfParts(std::span<const ByteView> parts)
{
    Hasher hasher(HashAlgorithm::sha256);
    for (ByteView part : parts)
        hasher.update(part);
    return Digest(hasher.finish());
}

ByteView Digest::bytes() const
{
    if (size_ > byteCount)
        return oversized_;
    return ByteView(inline_.data(), size_);
}

std::string Digest::hexString() const
{
    static constexpr char digits[] = "0123456789abcdef";
    ByteView all = bytes();
    std::string text(all.size() * 2, '0');
    for (std::size_t index = 0; index < all.size(); ++index) {
        // The high half comes first: 0xA7 gives digits[10] and digits[7], "a7".
        text[2 * index] = digits[all[index] >> 4];
        text[2 * index + 1] = digits[all[index] & 0x0F];
    }
    return text;
}

bool Digest::operator==(const Digest& other) const
{
    // Lengths count too: a decoded 31-byte value never equals a 32-byte one that begins with it.
    return std::ranges::equal(bytes(), other.bytes());
}

} // namespace tavlo

std::size_t std::hash<tavlo::Digest>::operator()(const tavlo::Digest& digest) const noexcept
{
    // A SHA-256 value is already uniform: its first eight bytes are a good hash.
    tavlo::ByteView bytes = digest.bytes();
    // A decoded digest may hold fewer than eight bytes, where the memcpy would read past the end.
    // Equal digests have equal sizes, so they take the same branch.
    if (bytes.size() >= sizeof(std::uint64_t)) {
        std::uint64_t head = 0;
        std::memcpy(&head, bytes.data(), sizeof head);
        return static_cast<std::size_t>(head);
    }
    return std::hash<std::string_view>{}(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}
