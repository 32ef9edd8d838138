// Layout of time-ordered identifiers.
#include "TavloSupport/UUIDv7.h"

#include "Platform/Crypto/SecureRandom.h"

namespace tavlo::UUIDv7 {

UUID make(Timestamp time)
{
    UUID::Bytes bytes;
    fillSecureRandom(bytes);
    std::uint64_t milliseconds = time.milliseconds > 0 ? static_cast<std::uint64_t>(time.milliseconds) : 0;
    for (int index = 0; index < 6; ++index)
        bytes[index] = static_cast<std::uint8_t>(milliseconds >> (8 * (5 - index)));
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x70);
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);
    return UUID(bytes);
}

} // namespace tavlo::UUIDv7
