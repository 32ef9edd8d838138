// The one mutator of the fuzz loops: a few random flips, insertions of a format's own tokens,
// insertions of a filler the loop chooses, and cuts.
#pragma once

#include <cstddef>
#include <functional>
#include <random>
#include <span>
#include <string>

namespace tavlo::fuzzing {

inline std::string mutated(const std::string& input, std::mt19937& random, std::span<const std::string> tokens,
                           const std::function<std::string(std::mt19937&)>& filler)
{
    std::string output = input;
    const int changes = 1 + static_cast<int>(random() % 8);
    for (int change = 0; change < changes; ++change) {
        const std::size_t at = output.empty() ? 0 : random() % (output.size() + 1);
        switch (random() % 4) {
        case 0:
            if (at < output.size())
                output[at] = static_cast<char>(output[at] ^ (1 << (random() % 8)));
            break;
        case 1:
            output.insert(at, tokens[random() % tokens.size()]);
            break;
        case 2:
            output.insert(at, filler(random));
            break;
        case 3:
            output.resize(at);
            break;
        }
    }
    return output;
}

} // namespace tavlo::fuzzing
