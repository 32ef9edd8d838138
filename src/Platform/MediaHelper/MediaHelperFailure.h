// A media request that got no answer: the helper could not start, broke down over it (crashed,
// was stopped at its time, processor or memory limit) or answered beyond the request's bounds.
// Its text says which, in words for the log; the content is not named.
#pragma once

#include <stdexcept>

namespace tavlo {

class MediaHelperFailure final : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace tavlo
