/*
 * Sorts one clip change into the follow-up work it calls for; a change that is neither an
 * insertion, a lift nor an update gives an empty follow-up.
 */
#include "TavloAppCore/ClipChangeFollowUp.h"

namespace tavlo {

namespace {

bool hasThumbnail(ContentKind kind)
{
    // The same kinds as in isMediaKind: a kind added there alone would get thumbnails that are not
    // purged here.
    return kind == ContentKind::image || kind == ContentKind::pdf || kind == ContentKind::file;
}

} // namespace

ClipChangeFollowUp ClipChangeFollowUp::of(const ClipChange& change)
{
    ClipChangeFollowUp followUp;
    if (const auto* inserted = std::get_if<ClipChange::Inserted>(&change.change)) {
        followUp.sourceApp = inserted->summary.sourceApp;
        followUp.mediaOffer = inserted->summary;
    } else if (const auto* lifted = std::get_if<ClipChange::Lifted>(&change.change)) {
        followUp.sourceApp = lifted->summary.sourceApp;
    } else if (const auto* updated = std::get_if<ClipChange::Updated>(&change.change)) {
        // An update leads to an offer or a purge, never both; a sensitive clip of a kind without
        // thumbnails leads to neither.
        if (updated->summary.sensitivity == Sensitivity::none)
            followUp.mediaOffer = updated->summary;
        else
            followUp.purgesThumbnails = hasThumbnail(updated->summary.kind);
    }
    return followUp;
}

} // namespace tavlo
