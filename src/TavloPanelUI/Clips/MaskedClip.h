// Which clips the panel draws masked until the user reveals them: sensitive and concealed ones.
// One-time codes show as they are.
#pragma once

#include "TavloDomain/ClipSummary.h"

namespace tavlo {

inline bool needsReveal(const ClipSummary& summary)
{
    return summary.sensitivity == Sensitivity::sensitive || summary.sensitivity == Sensitivity::concealed;
}

} // namespace tavlo
