/*
 * Picks the display time from the alternative held alone, whatever its payload.
 */
#include "TavloAppCore/QueueNotice.h"

namespace tavlo {

Duration QueueNotice::displayTime() const
{
    if (std::holds_alternative<Finished>(value))
        return Duration::milliseconds(1200);
    if (std::holds_alternative<PausedForSecureInput>(value))
        return Duration::seconds(2);
    if (std::holds_alternative<CopyMerged>(value))
        return Duration::milliseconds(1500);
    // Ended, StepLoaded and PasteFailed arrive here, as would an alternative added to the variant
    // without a test above.
    return Duration::seconds(4);
}

} // namespace tavlo
