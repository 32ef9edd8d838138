// One pass over the bytes for each measure.
#include "TavloDetection/TextMeasure.h"

#include "Platform/Text/ASCIIBytes.h"

#include <array>
#include <cmath>
#include <cstddef>

namespace tavlo::TextMeasure {

namespace {

constexpr std::size_t shortestWordRun = 4;

} // namespace

// Four different bytes, such as abcd, give 2 bits; four equal ones give 0.
double byteEntropy(std::string_view bytes)
{
    if (bytes.empty())
        return 0;
    std::array<std::size_t, 256> counts{};
    // Where char is signed, bytes from 0x80 up are negative and would index outside the table
    // without the cast.
    for (const char byte : bytes)
        ++counts[static_cast<unsigned char>(byte)];
    const auto total = static_cast<double>(bytes.size());
    double entropy = 0;
    for (const std::size_t count : counts) {
        // The logarithm of zero is minus infinity, and zero times that would turn the whole sum
        // into NaN.
        if (count == 0)
            continue;
        const double share = static_cast<double>(count) / total;
        entropy -= share * std::log2(share);
    }
    return entropy;
}

// For readMyFile the runs are read, My and File; My is too short, so 8 of 10 letters count and the
// result is 0.8.
double wordLikeRatio(std::string_view bytes)
{
    std::size_t letters = 0;
    std::size_t wordLetters = 0;
    std::size_t run = 0;
    const auto closeRun = [&] {
        if (run >= shortestWordRun)
            wordLetters += run;
        run = 0;
    };
    for (const char byte : bytes) {
        if (!ASCIIBytes::isLetter(byte)) {
            closeRun();
            continue;
        }
        ++letters;
        if (run > 0 && ASCIIBytes::isLowercase(byte)) {
            ++run;
            continue;
        }
        closeRun();
        run = 1;
    }
    // Counts a run that reaches the end of the bytes.
    closeRun();
    return letters == 0 ? 0 : static_cast<double>(wordLetters) / static_cast<double>(letters);
}

} // namespace tavlo::TextMeasure
