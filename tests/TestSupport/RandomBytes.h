// Reproducible noise for tests that move large binary content: the same seed gives the same bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <random>
#include <string>

namespace tavlo::testing {

inline std::string randomBytes(std::size_t count, std::uint32_t seed)
{
    std::mt19937 generator(seed);
    std::string data(count, '\0');
    for (char& byte : data)
        byte = static_cast<char>(generator());
    return data;
}

} // namespace tavlo::testing
