// The privacy controller's own failure. Failures of the stores it calls reach its callers as they
// were thrown.
#pragma once

#include <cstdint>
#include <exception>
#include <string>

namespace tavlo {

class PrivacyError final : public std::exception {
public:
    // Wiping the whole history stopped because a pass found exactly the clips the pass before had
    // deleted still live: the store does not delete them, and trying again would loop for ever.
    // `remaining` is how many clips that pass found.
    static PrivacyError wipeIncomplete(std::int64_t remaining);

    std::int64_t remaining() const { return remaining_; }
    const char* what() const noexcept override { return message_.c_str(); }

    bool operator==(const PrivacyError& other) const { return remaining_ == other.remaining_; }

private:
    PrivacyError(std::int64_t remaining, std::string message);

    std::int64_t remaining_;
    std::string message_;
};

} // namespace tavlo
