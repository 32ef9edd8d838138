// The identity of one registered hot key: the program's four-character signature and a number
// that is unique within the run.
#pragma once

#include <cstdint>

namespace tavlo {

struct HotKeyID {
    // 'TVLO', the signature of every hot key this program registers.
    static constexpr std::uint32_t tavloSignature = 0x54564C4F;

    std::uint32_t signature = tavloSignature;
    std::uint32_t id = 0;

    bool operator==(const HotKeyID&) const = default;
};

} // namespace tavlo
