// One pass over the bytes, counting segments.
#include "TavloDetection/TokenShape.h"

#include "Platform/Text/ASCIIBytes.h"

#include <array>

namespace tavlo::TokenShape {

namespace {

constexpr std::size_t shortestToken = 30;
constexpr std::size_t shortestSegment = 10;
constexpr std::string_view headerMark = "eyJ";

bool isBase64URLByte(char byte)
{
    return ASCIIBytes::isLetterOrDigit(byte) || byte == '-' || byte == '_';
}

} // namespace

bool isJWT(std::string_view bytes)
{
    if (bytes.size() < shortestToken || !bytes.starts_with(headerMark))
        return false;
    // Holds the index at which each segment begins; the first is always 0.
    std::array<std::size_t, 3> segmentStarts{0, 0, 0};
    std::size_t dots = 0;
    for (std::size_t index = 0; index < bytes.size(); ++index) {
        if (bytes[index] == '.') {
            // A third dot returns before the write below could go past the array.
            if (++dots == segmentStarts.size())
                return false;
            segmentStarts[dots] = index + 1;
            continue;
        }
        if (!isBase64URLByte(bytes[index]))
            return false;
    }
    if (dots != 2)
        return false;
    // The subtracted 1 is the dot: with dots at 12 and 40 the segments start at 0, 13 and 41, so
    // the header has 12 bytes and the payload 27.
    const std::size_t headerLength = segmentStarts[1] - 1;
    const std::size_t payloadLength = segmentStarts[2] - 1 - segmentStarts[1];
    // The header's mark was tested on entry, so only the payload's is left to check.
    return headerLength >= shortestSegment && payloadLength >= shortestSegment && bytes.substr(segmentStarts[1]).starts_with(headerMark);
}

} // namespace tavlo::TokenShape
