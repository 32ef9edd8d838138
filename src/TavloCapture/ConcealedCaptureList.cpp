/*
 * Adds records at the front and trims them at the back, so position alone tells their age; the
 * caller passes in the current time.
 */
#include "TavloCapture/ConcealedCaptureList.h"

#include <algorithm>

namespace tavlo {

void ConcealedCaptureList::keep(PasteboardSnapshot snapshot, std::optional<std::string> plainText, Provenance provenance, Duration keepTime,
                                Timestamp now)
{
    if (keepTime <= Duration::zero())
        return;
    records_.insert(records_.begin(),
                    ConcealedCapture{UUID::random(), std::move(snapshot), std::move(plainText), std::move(provenance),
                                     now.advancedSaturating(keepTime)});
    // The insert comes first, so a ninth record pushes out the oldest one, expired or not.
    if (records_.size() > capacity)
        records_.erase(records_.begin() + capacity, records_.end());
}

void ConcealedCaptureList::sweep(Timestamp now)
{
    std::erase_if(records_, [now](const ConcealedCapture& record) { return record.hasExpired(now); });
}

} // namespace tavlo
