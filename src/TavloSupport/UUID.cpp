// Text form, parsing, hashing and random creation of UUID.
#include "TavloSupport/UUID.h"

#include "Platform/Crypto/SecureRandom.h"
#include "Platform/Text/Hexadecimal.h"

#include <cstring>
#include <string_view>

namespace tavlo {

namespace {

// Positions of the dashes in the 36-character text form.
constexpr bool isDashPosition(std::size_t index)
{
    return index == 8 || index == 13 || index == 18 || index == 23;
}

} // namespace

UUID UUID::random()
{
    Bytes bytes;
    fillSecureRandom(bytes);
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);
    return UUID(bytes);
}

std::optional<UUID> UUID::fromBytes(std::span<const std::uint8_t> bytes)
{
    Bytes copy;
    if (bytes.size() != copy.size())
        return std::nullopt;
    std::memcpy(copy.data(), bytes.data(), copy.size());
    return UUID(copy);
}

std::optional<UUID> UUID::parse(std::string_view text)
{
    if (text.size() != 36)
        return std::nullopt;
    Bytes bytes;
    std::size_t byteIndex = 0;
    for (std::size_t index = 0; index < text.size();) {
        if (isDashPosition(index)) {
            if (text[index] != '-')
                return std::nullopt;
            ++index;
            continue;
        }
        int high = hexDigitValue(text[index]);
        int low = hexDigitValue(text[index + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        bytes[byteIndex++] = static_cast<std::uint8_t>(high << 4 | low);
        index += 2;
    }
    return UUID(bytes);
}

std::string UUID::uuidString() const
{
    static constexpr std::string_view digits = "0123456789ABCDEF";
    std::string text;
    text.reserve(36);
    for (std::size_t index = 0; index < bytes_.size(); ++index) {
        if (index == 4 || index == 6 || index == 8 || index == 10)
            text.push_back('-');
        text.push_back(digits[bytes_[index] >> 4]);
        text.push_back(digits[bytes_[index] & 0x0F]);
    }
    return text;
}

} // namespace tavlo

std::size_t std::hash<tavlo::UUID>::operator()(const tavlo::UUID& uuid) const noexcept
{
    // The bytes are random or time-ordered with a random tail; folding both halves spreads both.
    std::uint64_t high = 0;
    std::uint64_t low = 0;
    std::memcpy(&high, uuid.bytes().data(), 8);
    std::memcpy(&low, uuid.bytes().data() + 8, 8);
    return std::hash<std::uint64_t>{}(high ^ (low * 0x9E3779B97F4A7C15ull));
}
