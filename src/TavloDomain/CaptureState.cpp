// The text of each pause reason.
#include "TavloDomain/CaptureState.h"

#include <cassert>

namespace tavlo {

// Gives each pause reason a fixed text; the view points at a string literal, so it stays valid for
// the whole run.
std::string_view caseName(CaptureState::PauseReason reason)
{
    switch (reason) {
    case CaptureState::PauseReason::user:
        return "user";
    case CaptureState::PauseReason::incognito:
        return "incognito";
    case CaptureState::PauseReason::excludedAppFrontmost:
        return "excludedAppFrontmost";
    }
    // With NDEBUG an unlisted value reads as "user".
    assert(false && "unknown pause reason");
    return "user";
}

} // namespace tavlo
