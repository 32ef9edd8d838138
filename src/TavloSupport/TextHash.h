// The hash of a clip's text that de-duplication compares.
//
// Copies of one text that differ only in line endings (CR LF, CR, LF) or in white space at the
// ends of lines hash alike; white space at the start of a line, empty lines and a final line feed
// count.
#pragma once

#include "TavloSupport/Digest.h"

#include <string>
#include <string_view>

namespace tavlo::TextHash {

Digest digest(std::string_view text);

} // namespace tavlo::TextHash
