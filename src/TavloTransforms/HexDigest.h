// The bodies of "hash.md5", "hash.sha1" and "hash.sha256": the digest of a text's UTF-8 bytes in
// lower-case hexadecimal.
#pragma once

#include "Platform/Crypto/Hasher.h"

#include <string>
#include <string_view>

namespace tavlo {

std::string hexDigest(std::string_view text, HashAlgorithm algorithm);

} // namespace tavlo
