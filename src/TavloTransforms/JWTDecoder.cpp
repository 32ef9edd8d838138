// Token decoding over the transforms' Base64 and JSON toolkits.
#include "TavloTransforms/JWTDecoder.h"

#include "Platform/Text/ASCIICase.h"
#include "Platform/Text/CLocaleNumber.h"
#include "Platform/Text/ISO8601Writer.h"
#include "Platform/Text/TextPieces.h"
#include "Platform/Text/UTF8.h"
#include "TavloDomain/TransformError.h"
#include "TavloTransforms/Base64Text.h"
#include "TavloTransforms/JSONDocument.h"
#include "TavloTransforms/TextTransforms.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

namespace tavlo {

namespace {

constexpr std::array<std::string_view, 3> dateClaims{"exp", "iat", "nbf"};

// The last second of 9999-12-31 UTC: claims beyond it, either way, are no calendar date anyone
// means, and converting a double that large to whole seconds would overflow.
constexpr double largestClaimSeconds = 253'402'300'799.0;

// The whole seconds of a claim that may have a date: a JSON number, finite and within range.
std::optional<std::int64_t> claimSeconds(const JSONValue& value)
{
    if (value.kind() != JSONValue::Kind::number)
        return std::nullopt;
    const std::optional<double> seconds = cLocaleDouble(value.sourceText());
    if (!seconds || !std::isfinite(*seconds) || std::fabs(*seconds) > largestClaimSeconds)
        return std::nullopt;
    return static_cast<std::int64_t>(std::floor(*seconds));
}

// The "dates" members of the payload's time claims, in claim order; a later duplicate key wins.
JSONValue::Members claimDates(const JSONValue& payload, std::string_view timeZoneIdentifier)
{
    JSONValue::Members dates;
    if (payload.kind() != JSONValue::Kind::object)
        return dates;
    std::optional<ISO8601Writer> writer;
    for (const std::string_view claim : dateClaims) {
        const JSONValue::Members& members = payload.members();
        const auto last = std::find_if(members.rbegin(), members.rend(), [&](const JSONMember& member) { return member.key == claim; });
        if (last == members.rend())
            continue;
        const std::optional<std::int64_t> seconds = claimSeconds(last->value);
        if (!seconds)
            continue;
        if (!writer)
            writer.emplace(timeZoneIdentifier);
        if (const std::optional<std::string> date = writer->text(*seconds))
            dates.push_back(JSONMember::named(claim, JSONValue::stringOf(*date)));
    }
    return dates;
}

} // namespace

JSONValue decodeJWTSegment(std::string_view segment, std::string_view name)
{
    const std::optional<std::string> bytes = base64URLDecoded(TextTransforms::removingWhitespace(segment));
    if (!bytes || !isValidUTF8(*bytes))
        throw TransformError::invalidInput("The JWT " + std::string(name) + " is not Base64URL text");
    try {
        return JSONDocument::parse(*bytes);
    } catch (const JSONDocument::ParseError& error) {
        throw TransformError::invalidInput("The JWT " + std::string(name) + " is not JSON: " + parseErrorMessage(error));
    }
}

std::string decodeJWT(std::string_view text, std::string_view timeZoneIdentifier)
{
    std::string_view token = TextTransforms::trimmedText(text);
    if (startsWithIgnoringASCIICase(token, "bearer "))
        token = TextTransforms::trimmedText(token.substr(7));
    const std::vector<std::string_view> pieces = splitPieces(token, ".");
    if (pieces.size() != 2 && pieces.size() != 3)
        throw TransformError::notApplicable("jwt.decode");

    JSONValue header = decodeJWTSegment(pieces[0], "header");
    JSONValue payload = decodeJWTSegment(pieces[1], "payload");
    JSONValue::Members dates = claimDates(payload, timeZoneIdentifier);
    JSONValue::Members output{JSONMember::named("header", std::move(header)), JSONMember::named("payload", std::move(payload))};
    if (!dates.empty())
        output.push_back(JSONMember::named("dates", JSONValue::object(std::move(dates))));

    std::string printed;
    JSONDocument::write(JSONValue::object(std::move(output)), printed, true, "  ");
    return printed;
}

} // namespace tavlo
