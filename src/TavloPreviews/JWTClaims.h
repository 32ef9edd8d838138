// What a JSON Web Token in compact form says: its decoded header and payload and four facts read
// from them (signing algorithm, subject, issuer, expiry). The signature is neither decoded nor
// checked: this is a preview, not a verifier.
//
// Decoding reads the first two dot-separated segments as base64url (the standard alphabet is
// accepted too), as UTF-8 and as JSON objects; any failure gives no claims. A claim of the wrong
// JSON type is simply absent. The expiry saturates at the latest (or earliest) time a Timestamp
// holds, so "exp": 1e300 is a far future rather than an overflow; a number too large for a double
// gives no expiry.
#pragma once

#include "TavloPreviews/JSONNode.h"
#include "TavloSupport/Timestamp.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavlo {

struct JWTClaims {
    previews::JSONNode header;
    previews::JSONNode payload;
    std::optional<std::string> algorithm;
    std::optional<std::string> subject;
    std::optional<std::string> issuer;
    std::optional<Timestamp> expiry;

    static std::optional<JWTClaims> decode(std::string_view text);
    // The text of the first member keyed `key` when its value is a string; later members with the
    // same key are never consulted.
    static std::optional<std::string> stringClaim(std::string_view key, const std::vector<previews::JSONMember>& members);

    bool operator==(const JWTClaims&) const = default;
};

} // namespace tavlo

template <> struct std::hash<tavlo::JWTClaims> {
    std::size_t operator()(const tavlo::JWTClaims& claims) const noexcept;
};
