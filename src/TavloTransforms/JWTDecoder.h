// The body of "jwt.decode": a JSON Web Token, optionally after "Bearer ", shown as readable JSON
// with its header, its payload and the dates of its time claims. The signature is neither decoded
// nor checked.
#pragma once

#include "TavloTransforms/JSONValue.h"

#include <string>
#include <string_view>

namespace tavlo {

// Pretty JSON of {"header", "payload", and "dates" when a claim gave one}: "exp", "iat" and "nbf",
// in that order, each as ISO 8601 text in the time zone (an IANA identifier) when the payload's
// last member of that name is a finite number of seconds within ±253,402,300,799 (years 1 to 9999
// around 1970; anything else gets no date and no error). Header and payload keep their keys,
// escapes and numbers as the token wrote them.
// Throws TransformError::notApplicable("jwt.decode") unless the text has two or three pieces
// between dots, and TransformError::invalidInput when a piece does not decode (decodeJWTSegment).
std::string decodeJWT(std::string_view text, std::string_view timeZoneIdentifier);

// One piece of a token: white space removed, Base64URL decoded, read as one JSON document. Throws
// TransformError::invalidInput with "The JWT <name> is not Base64URL text" or "The JWT <name> is
// not JSON: " and the reader's message.
JSONValue decodeJWTSegment(std::string_view segment, std::string_view name);

} // namespace tavlo
