// The message of the privacy controller's error.
#include "TavloPrivacy/PrivacyError.h"

#include <utility>

namespace tavlo {

PrivacyError::PrivacyError(std::int64_t remaining, std::string message) : remaining_(remaining), message_(std::move(message))
{
}

PrivacyError PrivacyError::wipeIncomplete(std::int64_t remaining)
{
    // The count is kept as `remaining`, which alone decides equality, and is also written into the
    // text: 3 gives "3 clips could not be deleted".
    return PrivacyError(remaining,
                        "Wiping the history stopped: " + std::to_string(remaining)
                            + " clips could not be deleted (the clips deleted before stay deleted)."
                              " Wipe again; if it stops again, restore a backup of the library.");
}

} // namespace tavlo
