// Query listing over the strict percent decoder of the text layer.
#include "TavloTransforms/QueryList.h"

#include "Platform/Text/StrictPercentDecoding.h"
#include "Platform/Text/TextPieces.h"
#include "TavloDomain/TransformError.h"
#include "TavloTransforms/TextTransforms.h"

#include <algorithm>

namespace tavlo {

namespace {

std::string decoded(std::string_view component)
{
    // "+" is replaced before the escapes are decoded, so that an escaped plus survives: "a+b%2Bc"
    // becomes "a b+c". When decoding fails, the spaces stay and the escapes remain.
    std::string withSpaces(component);
    std::replace(withSpaces.begin(), withSpaces.end(), '+', ' ');
    return strictlyPercentDecoded(withSpaces).value_or(withSpaces);
}

} // namespace

std::string queryToList(std::string_view text)
{
    std::string_view query = TextTransforms::trimmedText(text);
    if (const std::size_t mark = query.find('?'); mark != std::string_view::npos)
        query.remove_prefix(mark + 1);
    if (const std::size_t hash = query.find('#'); hash != std::string_view::npos)
        query = query.substr(0, hash);
    // Past this test at least one piece contains "=", so the list cannot come out empty.
    if (query.empty() || query.find('=') == std::string_view::npos)
        throw TransformError::notApplicable("url.queryToList");

    std::string list;
    for (const std::string_view piece : nonEmptyPieces(query, "&;")) {
        // Without "=" the position is npos and substr takes the whole piece as the name: "a=1&b"
        // gives "a: 1" and then "b: " with its trailing space.
        const std::size_t equals = piece.find('=');
        if (!list.empty())
            list += '\n';
        list += decoded(piece.substr(0, equals));
        list += ": ";
        if (equals != std::string_view::npos)
            list += decoded(piece.substr(equals + 1));
    }
    return list;
}

} // namespace tavlo
