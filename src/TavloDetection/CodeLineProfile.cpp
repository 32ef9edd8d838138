// One pass over the bytes, line by line.
#include "TavloDetection/CodeLineProfile.h"

#include <algorithm>

namespace tavlo::CodeLanguageGuesser {

namespace {

// Cuts the bytes into trimmed line spans and counts the code-like ones in the same pass. The ratio
// is worked out only after the loop, because the number of kept lines decides which formula
// applies.
constexpr std::size_t longColonLine = 80;
constexpr double punctuationFactor = 6.0;
constexpr std::string_view codePunctuation = "{}[]();=<>$@&|*/\\";

bool isTrailingBlank(char byte)
{
    return byte == ' ' || (byte >= '\t' && byte <= '\r');
}

bool isCodeLike(std::string_view line, bool indented)
{
    if (indented)
        return true;
    // back() needs a non-empty line, which the caller ensures by skipping blank ones first.
    switch (line.back()) {
    case ')':
    case ',':
    case ';':
    case '{':
    case '}':
        return true;
    case ':':
        return line.size() < longColonLine;
    default:
        return false;
    }
}

} // namespace

LineProfile lineProfile(std::string_view bytes)
{
    LineProfile profile;
    std::size_t codeLike = 0;
    std::size_t rawStart = 0;
    while (rawStart < bytes.size()) {
        const std::size_t feed = bytes.find('\n', rawStart);
        const std::size_t rawEnd = feed == std::string_view::npos ? bytes.size() : feed;
        std::size_t start = rawStart;
        while (start < rawEnd && (bytes[start] == ' ' || bytes[start] == '\t'))
            ++start;
        std::size_t end = rawEnd;
        while (end > start && isTrailingBlank(bytes[end - 1]))
            --end;
        if (end > start) {
            profile.lines.push_back({start, end});
            if (isCodeLike(bytes.substr(start, end - start), start > rawStart))
                ++codeLike;
        }
        // Steps over the line feed; without one this lands past the end and stops the loop.
        rawStart = rawEnd + 1;
    }

    if (profile.lines.size() >= 2) {
        profile.codeRatio = static_cast<double>(codeLike) / static_cast<double>(profile.lines.size());
    } else if (profile.lines.size() == 1) {
        // One line gives no useful share of lines, so punctuation density stands in. "see f(x) for
        // the details" has 2 marks in 24 bytes, giving 2 / 24 * 6 = 0.5.
        const auto punctuation =
            std::ranges::count_if(bytes, [](char byte) { return codePunctuation.find(byte) != std::string_view::npos; });
        const double share = static_cast<double>(punctuation) / static_cast<double>(std::max<std::size_t>(bytes.size(), 1));
        profile.codeRatio = std::min(share * punctuationFactor, 1.0);
    }
    return profile;
}

} // namespace tavlo::CodeLanguageGuesser
