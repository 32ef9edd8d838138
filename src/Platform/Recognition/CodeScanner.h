// Machine-readable codes in a picture (QR codes and the common bar codes), read by zbar: each
// code's payload as decoded text and the box its symbol covers, in pixels from the top left.
// Stateless; any thread.
#pragma once

#include "Platform/Imaging/RGBABitmap.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tavlo::CodeScanner {

struct Code {
    std::string payload;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    bool operator==(const Code&) const = default;
};

std::vector<Code> scan(const RGBABitmap& picture);

} // namespace tavlo::CodeScanner
