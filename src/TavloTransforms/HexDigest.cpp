// Digests from the cryptography layer, fed once and finished once.
#include "TavloTransforms/HexDigest.h"

#include "TavloSupport/Digest.h"

namespace tavlo {

std::string hexDigest(std::string_view text, HashAlgorithm algorithm)
{
    Hasher hasher(algorithm);
    hasher.update(bytesOf(text));
    return Digest::decoded(hasher.finish()).hexString();
}

} // namespace tavlo
