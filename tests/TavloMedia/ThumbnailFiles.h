// A thumbnail file as the media helper encodes one, made in the test's own process.
#pragma once

#include "Platform/Imaging/HEICEncoder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace tavlo::testing {

inline std::vector<std::uint8_t> heicFile(const RGBABitmap& bitmap)
{
    std::optional<std::vector<std::uint8_t>> file = HEICEncoder::encode(bitmap, 80);
    EXPECT_TRUE(file) << "the encoder refused the bitmap";
    return file.value_or(std::vector<std::uint8_t>{});
}

} // namespace tavlo::testing
