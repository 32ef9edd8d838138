// A 16-byte universally unique identifier.
//
// Identifiers of records wrap it; the database stores its 16 raw bytes. Its text is the upper-case
// 8-4-4-4-12 form, and parsing accepts either case. Byte-wise ordering sorts time-ordered
// identifiers (UUIDv7) by their time.
#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tavlo {

class UUID {
public:
    using Bytes = std::array<std::uint8_t, 16>;

    // The nil identifier: sixteen zero bytes.
    constexpr UUID() = default;
    constexpr explicit UUID(const Bytes& bytes) : bytes_(bytes) { }

    // A new random identifier (version 4) from the secure random source.
    static UUID random();
    // The identifier whose raw bytes these are; none unless exactly 16 bytes are given.
    static std::optional<UUID> fromBytes(std::span<const std::uint8_t> bytes);
    // Reads the 8-4-4-4-12 hexadecimal form in either case; none for any other text.
    static std::optional<UUID> parse(std::string_view text);

    constexpr const Bytes& bytes() const { return bytes_; }
    // Upper-case 8-4-4-4-12 text, such as "017F22E2-79B0-7CC3-98C4-DC0C0C07398F".
    std::string uuidString() const;

    constexpr auto operator<=>(const UUID&) const = default;
    constexpr bool operator==(const UUID&) const = default;

private:
    Bytes bytes_{};
};

} // namespace tavlo

template <> struct std::hash<tavlo::UUID> {
    std::size_t operator()(const tavlo::UUID& uuid) const noexcept;
};
