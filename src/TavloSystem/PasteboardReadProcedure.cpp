#include "TavloSystem/PasteboardReadProcedure.h"

#include "Platform/Desktop/X11SelectionTypes.h"
#include "TavloSupport/Log.h"
#include "TavloSystem/PasteboardError.h"
#include "TavloSystem/PasteboardReadJob.h"
#include "TavloSystem/PasteboardSource.h"

#include <algorithm>
#include <optional>
#include <unordered_set>

namespace tavlo {

namespace {

PasteboardSource::Deadline deadlineOf(const ReadPolicy& policy)
{
    const auto now = std::chrono::steady_clock::now();
    if (policy.timeout <= Duration::zero())
        return now;
    // A time-out of years means no deadline at all; keep the conversion from overflowing.
    if (policy.timeout > Duration::days(365))
        return PasteboardSource::Deadline::max();
    return now + std::chrono::duration_cast<std::chrono::steady_clock::duration>(policy.timeout.chrono());
}

void finishChanged(PasteboardReadJob& job)
{
    job.finish(std::make_exception_ptr(PasteboardError::changedDuringRead()));
}

// An owner that stopped answering times the read out; one that was replaced ends it at once, as
// a change during the read.
void finishInterrupted(PasteboardReadJob& job, RepresentationFetch::Status status)
{
    if (status == RepresentationFetch::Status::ownerChanged)
        finishChanged(job);
    else
        job.timeOutNow();
}

// Tells the source the read is over on every way out of it.
struct ReadEnding {
    PasteboardSource& source;
    ~ReadEnding() { source.endRead(); }
};

} // namespace

std::vector<std::string> uniqueTypes(const std::vector<std::vector<std::string>>& itemTypes)
{
    std::vector<std::string> unique;
    std::unordered_set<std::string> seen;
    for (const auto& types : itemTypes) {
        for (const std::string& type : types) {
            if (seen.insert(type).second)
                unique.push_back(type);
        }
    }
    return unique;
}

std::vector<std::string> keptTypes(const std::vector<std::string>& types, const std::set<std::string>& skipTypes)
{
    const auto& aliases = X11SelectionTypes::legacyTypeAliases();
    const std::unordered_set<std::string> present(types.begin(), types.end());
    std::vector<std::string> kept;
    for (const std::string& type : types) {
        if (skipTypes.contains(type))
            continue;
        if (const auto alias = aliases.find(type); alias != aliases.end() && present.contains(alias->second))
            continue;
        kept.push_back(type);
    }
    return kept;
}

OwnerBoundRead announcedRead(const X11SelectionChange& owner, NoticeReading reading, const ReadPolicy& policy)
{
    const std::string textType(X11SelectionTypes::plainTextType);
    const bool asksText = reading == NoticeReading::typesWithText && !policy.skipTypes.contains(textType);
    return OwnerBoundRead{owner, asksText ? textType : std::string(), std::min(policy.maxBytesPerRepresentation, policy.maxBytesTotal)};
}

void performPasteboardRead(PasteboardReadJob& job, PasteboardSource& source)
{
    const std::optional<AnnouncedChange>& announced = job.announced();
    const bool ownerBound = announced && !job.measures();
    const NoticeReading reading = ownerBound ? job.readingOfAnnouncedChange() : NoticeReading::types;
    // A change the capture policy would not keep: its owner is not asked for anything, not even
    // its types, which capture lists itself.
    if (reading == NoticeReading::nothing) {
        job.begin(announced->count, {});
        job.complete();
        return;
    }
    const ReadEnding ending{source};
    const ReadPolicy& policy = job.policy();
    job.armTimeout();

    // A read of an announced change belongs to that change whatever the count has moved on to
    // meanwhile: only its owner is asked, and the text comes with the types where the rules let it.
    source.bindTo(ownerBound ? std::optional(announcedRead(announced->owner, reading, policy)) : std::nullopt);
    const std::int64_t startCount = ownerBound ? announced->count : source.changeCount();
    // Reading from whoever owns the pasteboard, a change during the read means the rest would
    // be the next copy's content; bound to one owner, the source ends the read when it is gone.
    auto movedOn = [&] { return !ownerBound && source.changeCount() != startCount; };
    const ItemTypesListing listing = source.itemTypes(policy.maxBytesTotal, deadlineOf(policy));
    if (endsTheRead(listing.status)) {
        finishInterrupted(job, listing.status);
        return;
    }
    const std::vector<std::vector<std::string>>& itemTypes = listing.items;
    job.begin(startCount, uniqueTypes(itemTypes), itemTypes.size());
    const std::set<std::string> skipTypes = job.skipTypes(itemTypes);

    std::int64_t total = 0;
    std::int64_t skipped = 0;
    for (std::size_t item = 0; item < itemTypes.size(); ++item) {
        if (job.isFinished())
            return;
        job.appendItem();
        job.armTimeout();
        const PasteboardSource::Deadline deadline = deadlineOf(policy);
        for (const std::string& type : keptTypes(itemTypes[item], skipTypes)) {
            if (job.isFinished())
                return;
            if (movedOn()) {
                finishChanged(job);
                return;
            }
            if (job.measures()) {
                const RepresentationCount counted = source.count(item, type, deadline);
                if (endsTheRead(counted.status)) {
                    finishInterrupted(job, counted.status);
                    return;
                }
                if (counted.status == RepresentationFetch::Status::fetched)
                    job.appendRepresentationSize(type, counted.byteCount);
                continue;
            }
            // Nothing larger than what may still be stored needs to travel in full.
            const std::int64_t room = std::max<std::int64_t>(-1, std::min(policy.maxBytesPerRepresentation, policy.maxBytesTotal - total));
            RepresentationFetch fetched = source.fetch(item, type, room, deadline);
            // The owner of an announced change served what it could before it was replaced.
            if (ownerBound && fetched.status == RepresentationFetch::Status::ownerChanged)
                break;
            if (endsTheRead(fetched.status)) {
                finishInterrupted(job, fetched.status);
                return;
            }
            if (fetched.status == RepresentationFetch::Status::missing)
                continue;
            const auto size = static_cast<std::int64_t>(fetched.data.size());
            if (fetched.status == RepresentationFetch::Status::oversized || size > policy.maxBytesPerRepresentation
                || total + size > policy.maxBytesTotal) {
                ++skipped;
                continue;
            }
            total += size;
            job.appendRepresentation(type, std::move(fetched.data));
        }
    }

    if (job.isFinished())
        return;
    if (skipped > 0)
        Log::logger(Log::Category::capture).info("Skipped {} representation(s) over the size caps", skipped);
    if (movedOn())
        finishChanged(job);
    else
        job.complete();
}

} // namespace tavlo
