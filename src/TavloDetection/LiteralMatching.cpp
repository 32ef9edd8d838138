// Literal matching by bytes.
#include "TavloDetection/LiteralMatching.h"

#include "Platform/Text/ASCIIBytes.h"

#include <cstddef>

namespace tavlo {

namespace {

template <typename Fold> bool matchesAt(std::string_view literal, std::int64_t position, std::string_view bytes, Fold fold)
{
    // The sign is tested before the casts, and the lengths are compared by subtraction once the
    // position is known to be within the text, so nothing wraps round. An empty literal matches at
    // every position up to and including the end.
    if (position < 0 || static_cast<std::uint64_t>(position) > bytes.size()
        || literal.size() > bytes.size() - static_cast<std::size_t>(position))
        return false;
    const std::string_view at = bytes.substr(static_cast<std::size_t>(position), literal.size());
    for (std::size_t index = 0; index < literal.size(); ++index) {
        if (fold(at[index]) != literal[index])
            return false;
    }
    return true;
}

} // namespace

bool matchesLiteral(std::string_view literal, std::int64_t position, std::string_view bytes)
{
    return matchesAt(literal, position, bytes, [](char byte) { return byte; });
}

bool matchesLiteralIgnoringCase(std::string_view literal, std::int64_t position, std::string_view bytes)
{
    // Only the text's byte is folded, so the literal must come in lower-case: "ab" matches "AB",
    // but "Ab" matches nothing.
    return matchesAt(literal, position, bytes, [](char byte) { return ASCIIBytes::lowercased(byte); });
}

} // namespace tavlo
