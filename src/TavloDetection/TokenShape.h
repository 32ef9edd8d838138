// Whether a run of bytes is shaped like a JSON Web Token in its compact serialisation: three
// base64url segments joined by dots, the header and the payload each starting with "eyJ" (the
// encoded form of an opening brace and a double quote). Only the shape is tested; nothing is
// decoded.
#pragma once

#include <string_view>

namespace tavlo::TokenShape {

// At least 30 bytes; exactly three segments of base64url bytes, the first two at least 10 bytes
// long and starting with "eyJ"; the signature may be empty.
bool isJWT(std::string_view bytes);

} // namespace tavlo::TokenShape
