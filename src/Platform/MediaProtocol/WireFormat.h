// The bodies of the messages between the application and its media helper: numbers in the byte
// order of this machine (both ends run on it), texts and byte strings after their length.
//
// Reading is bounded and checked: every length is held against what is left and against the
// largest the field may have, and anything that does not fit is a MalformedMessage, never a read
// past the end or an allocation the message asked for.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace tavlo {

class MalformedMessage final : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class WireWriter {
public:
    void u8(std::uint8_t value) { bytes_.push_back(value); }
    void u32(std::uint32_t value) { append(&value, sizeof value); }
    void i32(std::int32_t value) { append(&value, sizeof value); }
    void u64(std::uint64_t value) { append(&value, sizeof value); }
    // The length (u64), then the bytes.
    void blob(std::span<const std::uint8_t> bytes);
    void text(std::string_view text);

    std::vector<std::uint8_t>& bytes() { return bytes_; }

private:
    void append(const void* data, std::size_t size);

    std::vector<std::uint8_t> bytes_;
};

class WireReader {
public:
    explicit WireReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) { }

    std::uint8_t u8();
    std::uint32_t u32();
    std::int32_t i32();
    std::uint64_t u64();
    // A number from `lowest` to `highest`.
    std::int32_t i32Within(std::int32_t lowest, std::int32_t highest);
    std::vector<std::uint8_t> blob(std::size_t largest);
    std::string text(std::size_t largest);

    // Throws unless every byte was read.
    void finish() const;

private:
    std::span<const std::uint8_t> take(std::size_t size);

    std::span<const std::uint8_t> bytes_;
};

// A message kind names one alternative of a variant: its index plus one, so that no kind is 0.
template <typename Variant> constexpr std::uint32_t kindOf(const Variant& message)
{
    return static_cast<std::uint32_t>(message.index()) + 1;
}

// The alternative that `kind` names, default-made and then filled by `read(alternative)`; throws
// MalformedMessage for a kind the variant does not have.
template <typename Variant, typename Read> Variant alternativeOfKind(std::uint32_t kind, Read&& read)
{
    Variant message;
    const bool known = [&]<std::size_t... index>(std::index_sequence<index...>)
    {
        return ((kind == index + 1 ? (read(message.template emplace<index>()), true) : false) || ...);
    }
    (std::make_index_sequence<std::variant_size_v<Variant>>());
    if (!known)
        throw MalformedMessage("A message of an unknown kind");
    return message;
}

} // namespace tavlo
