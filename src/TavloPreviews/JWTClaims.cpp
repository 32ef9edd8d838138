/*
 * Decodes a token in stages, each of which can end the work with no result: trim, split at the
 * dots, then turn header and payload into JSON objects with the previews' parser. Both objects
 * must decode before a claim is read. The claims are then looked up one by one, and a missing one
 * leaves only its own field empty.
 */
#include "TavloPreviews/JWTClaims.h"

#include "Platform/Text/Base64.h"
#include "Platform/Text/CLocaleNumber.h"
#include "Platform/Text/TextPieces.h"
#include "Platform/Text/Trimming.h"
#include "Platform/Text/UTF8.h"
#include "TavloDomain/HashCombiner.h"
#include "TavloPreviews/JSONParser.h"

#include <algorithm>
#include <cmath>

namespace tavlo {

namespace {

using previews::JSONMember;
using previews::JSONNode;
using previews::JSONParser;

// The first two non-empty pieces between dots: header and payload.
std::optional<std::pair<std::string_view, std::string_view>> headerAndPayload(std::string_view token)
{
    // The pieces are views into the token, so they hold only as long as its bytes do.
    const std::vector<std::string_view> segments = nonEmptyPieces(token, ".");
    if (segments.size() < 2)
        return std::nullopt;
    return std::pair{segments[0], segments[1]};
}

// A base64url segment as a JSON object: the URL alphabet mapped to the standard one, the padding
// restored, then strict standard Base64, UTF-8 and JSON.
std::optional<JSONNode> decodedObject(std::string_view segment)
{
    std::string standard(segment);
    std::replace(standard.begin(), standard.end(), '-', '+');
    std::replace(standard.begin(), standard.end(), '_', '/');
    // Fills up to a multiple of four: 22 characters get (4 - 2) % 4 = 2 signs. The outer remainder
    // keeps a length of 24 at none instead of four.
    standard.append((4 - standard.size() % 4) % 4, '=');
    const auto bytes = base64Decoded(standard);
    if (!bytes)
        return std::nullopt;
    const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    // Needed before parsing, because the parser would replace ill-formed UTF-8 inside strings with
    // U+FFFD and accept the text.
    if (!isValidUTF8(text))
        return std::nullopt;
    previews::JSONParseResult result = JSONParser::parse(text);
    // The order matters: root() asserts a valid result, so validity is tested first.
    if (!result.isValid() || result.root().kind() != JSONNode::Kind::object)
        return std::nullopt;
    return result.root();
}

// Seconds beyond this many from 1970 lie outside every Timestamp, so clamping to it changes no
// saturated result and keeps the conversion to a Duration defined.
constexpr double secondsBeyondEveryTimestamp = 1e16;

std::optional<Timestamp> expiryClaim(const std::vector<JSONMember>& members)
{
    const auto member = std::find_if(members.begin(), members.end(), [](const JSONMember& candidate) { return candidate.key == "exp"; });
    // Only the first "exp" counts; if it is not a number, a later duplicate is not tried.
    if (member == members.end() || member->value.kind() != JSONNode::Kind::number)
        return std::nullopt;
    // The node still holds the number as written. It is read as a double, so fractions and
    // exponents such as 1.7e9 are accepted.
    const std::optional<double> seconds = strictCLocaleDouble(member->value.text());
    if (!seconds || !std::isfinite(*seconds))
        return std::nullopt;
    const double clamped = std::clamp(*seconds, -secondsBeyondEveryTimestamp, secondsBeyondEveryTimestamp);
    return Timestamp(0).advancedSaturating(Duration::secondsDouble(clamped));
}

} // namespace

std::optional<std::string> JWTClaims::stringClaim(std::string_view key, const std::vector<JSONMember>& members)
{
    const auto member = std::find_if(members.begin(), members.end(), [&](const JSONMember& candidate) { return candidate.key == key; });
    if (member == members.end() || member->value.kind() != JSONNode::Kind::string)
        return std::nullopt;
    // An empty string is returned as such, so a present but empty claim differs from an absent
    // one.
    return member->value.text();
}

std::optional<JWTClaims> JWTClaims::decode(std::string_view text)
{
    const auto segments = headerAndPayload(trimmedWhiteSpace(text));
    if (!segments)
        return std::nullopt;
    std::optional<JSONNode> header = decodedObject(segments->first);
    if (!header)
        return std::nullopt;
    std::optional<JSONNode> payload = decodedObject(segments->second);
    if (!payload)
        return std::nullopt;
    // The four empty values stand for algorithm, subject, issuer and expiry, in the order of the
    // fields. Both trees are copied, not moved, because the lookups below still read members from
    // header and payload.
    JWTClaims claims{*header, *payload, std::nullopt, std::nullopt, std::nullopt, std::nullopt};
    claims.algorithm = stringClaim("alg", header->members());
    claims.subject = stringClaim("sub", payload->members());
    claims.issuer = stringClaim("iss", payload->members());
    claims.expiry = expiryClaim(payload->members());
    return claims;
}

} // namespace tavlo

std::size_t std::hash<tavlo::JWTClaims>::operator()(const tavlo::JWTClaims& claims) const noexcept
{
    tavlo::HashCombiner hash;
    // Covers the same fields as the defaulted equality; a field added to the struct belongs here
    // too if the hash is to tell such values apart.
    hash.add(claims.header).add(claims.payload).add(claims.algorithm).add(claims.subject).add(claims.issuer).add(claims.expiry);
    return hash.value();
}
