/*
 * Composes the error text once, at construction, so what() can return a pointer without
 * allocating.
 */
#include "TavloAppCore/AutomationFailure.h"

namespace tavlo {

// The code is read from issue_, not from the moved-from parameter; this relies on issue_ being
// declared before description_.
AutomationFailure::AutomationFailure(UserFacingIssue issue) : issue_(std::move(issue)), description_(rawValue(issue_.code))
{
    if (issue_.detail)
        description_ += ": " + *issue_.detail;
}

} // namespace tavlo
