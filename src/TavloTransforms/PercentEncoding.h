// The bodies of "encode.url" and "decode.url": percent escapes of RFC 3986 over UTF-8 text.
#pragma once

#include <string>
#include <string_view>

namespace tavlo {

// Every character but the 66 unreserved ones (ASCII letters, digits, "-", ".", "_", "~") becomes
// "%" and two upper-case hexadecimal digits per UTF-8 byte; a space becomes "%20", never "+".
std::string percentEncodedText(std::string_view text);

// Every "%" and two hexadecimal digits (either case) become that byte, read as UTF-8; "+" stays.
// Throws TransformError::invalidInput("Malformed percent-encoding") when a "%" starts no such
// escape or the bytes are not UTF-8.
std::string percentDecodedText(std::string_view text);

} // namespace tavlo
