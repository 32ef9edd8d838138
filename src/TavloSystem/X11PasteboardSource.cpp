/*
 * Reads one X selection as a list of typed pasteboard items. `itemTypes` comes first in a read: it
 * lists the owner's targets, keeps them as offered types and fetches any file list, and `fetch`
 * and `count` then answer from that state until `endRead` drops it. One type may be asked for
 * together with the listing, and its answer waits in `answered_` for the first `fetch` that can
 * use it. X has a single item, so further items exist only as lines of the file list.
 */
#include "TavloSystem/X11PasteboardSource.h"

#include "Platform/Desktop/X11SelectionWatcher.h"

#include <algorithm>
#include <utility>

namespace tavlo {

namespace {

RepresentationFetch::Status statusOf(X11Transfer::Status status)
{
    switch (status) {
    case X11Transfer::Status::received:
        return RepresentationFetch::Status::fetched;
    // A refusal becomes "missing", the one status that lets `fetch` and `count` go on to the
    // type's next target.
    case X11Transfer::Status::refused:
        return RepresentationFetch::Status::missing;
    case X11Transfer::Status::oversized:
        return RepresentationFetch::Status::oversized;
    case X11Transfer::Status::timedOut:
        return RepresentationFetch::Status::timedOut;
    case X11Transfer::Status::ownerChanged:
        return RepresentationFetch::Status::ownerChanged;
    }
    return RepresentationFetch::Status::missing;
}

} // namespace

X11PasteboardSource::X11PasteboardSource(const std::string& displayName, const std::string& selectionName,
                                         std::shared_ptr<const X11SelectionWatcher> watcher)
    : X11PasteboardSource(std::make_unique<X11SelectionReader>(displayName, selectionName),
                          [watcher = std::move(watcher)] { return watcher ? watcher->changeCount() : 0; })
{
}

X11PasteboardSource::X11PasteboardSource(std::unique_ptr<SelectionTransport> transport, std::function<std::int64_t()> changeCount)
    : reader_(std::move(transport)), changeCount_(std::move(changeCount))
{
}

void X11PasteboardSource::bindTo(std::optional<OwnerBoundRead> read)
{
    boundRead_ = std::move(read);
    // An empty `read` lifts the restriction to one owner.
    reader_->answerOnlyFrom(boundRead_ ? std::optional(boundRead_->owner) : std::nullopt);
}

std::int64_t X11PasteboardSource::changeCount()
{
    return changeCount_();
}

// The type's preferred target: the one owners serve it under first.
std::string X11PasteboardSource::targetAskedWithTypes(const OwnerBoundRead& read)
{
    // An empty result means that no target is asked along with the types.
    if (read.typeAskedWithTypes.empty())
        return {};
    const std::vector<X11SelectionTypes::ServedTarget> served = X11SelectionTypes::servedTargets(read.typeAskedWithTypes);
    return served.empty() ? std::string() : served.front().target;
}

void X11PasteboardSource::askOnNotice(const OwnerBoundRead& read)
{
    // Names its target through the same helper as `listTargets`, so the request made ahead and the
    // later listing agree on it.
    reader_->askAhead(read.owner, targetAskedWithTypes(read), read.limit);
}

X11SelectionReader::Targets X11PasteboardSource::listTargets(Deadline deadline)
{
    // An answer left from an earlier listing must not pass for this one's content.
    answered_.reset();
    answeredTarget_ = boundRead_ ? targetAskedWithTypes(*boundRead_) : std::string();
    if (answeredTarget_.empty())
        return reader_->targets(deadline);
    X11SelectionReader::TargetsAndData both = reader_->targetsWith(answeredTarget_, boundRead_->limit, deadline);
    answered_ = std::move(both.data);
    return std::move(both.targets);
}

ItemTypesListing X11PasteboardSource::itemTypes(std::int64_t limit, Deadline deadline)
{
    // Has to come before the file list is fetched below: while `fileList_` is set, `fetch` would
    // answer from the old list instead of asking the owner.
    forgetFiles();
    offered_.clear();
    const X11SelectionReader::Targets targets = listTargets(deadline);
    const RepresentationFetch::Status listed = statusOf(targets.status);
    // A status that ends the read is reported to the caller; any other failure gives the default
    // listing.
    if (endsTheRead(listed))
        return {listed, {}};
    if (listed != RepresentationFetch::Status::fetched)
        return {};

    offered_ = X11SelectionTypes::offeredTypes(targets.names);
    // An answer to a target the owner does not offer is never fetched: xclip answers any target
    // with its one content, which for a large folder's list is the size of the list again.
    if (answered_ && std::none_of(offered_.begin(), offered_.end(), [&](const X11SelectionTypes::OfferedType& offered) {
            return std::find(offered.targets.begin(), offered.targets.end(), answeredTarget_) != offered.targets.end();
        }))
        answered_.reset();
    std::vector<std::string> types;
    for (const auto& offered : offered_)
        types.push_back(offered.type);
    ItemTypesListing listing{RepresentationFetch::Status::fetched, {types}};

    const std::string fileURLType(X11SelectionTypes::fileURLType);
    if (std::find(types.begin(), types.end(), fileURLType) == types.end())
        return listing;
    fileList_ = fetch(0, fileURLType, limit, deadline);
    if (endsTheRead(fileList_->status))
        return {fileList_->status, {}};
    // The types stay listed though the file list could not be had; `fileList_` keeps the failed
    // status, which item 0 then reports.
    if (fileList_->status != RepresentationFetch::Status::fetched)
        return listing;
    fileURIs_ =
        X11SelectionTypes::splitURIList(std::string_view(reinterpret_cast<const char*>(fileList_->data.data()), fileList_->data.size()));
    listing.items.reserve(std::max<std::size_t>(fileURIs_.size(), 1));
    // Starts at 1 because item 0 is already listed with all its types. Three URIs give three
    // items: the first with every offered type, the other two with the file URL alone.
    for (std::size_t file = 1; file < fileURIs_.size(); ++file)
        listing.items.push_back({fileURLType});
    return listing;
}

RepresentationFetch X11PasteboardSource::fetch(std::size_t item, const std::string& type, std::int64_t limit, Deadline deadline)
{
    if (type == X11SelectionTypes::fileURLType && fileList_)
        return fetchFileURL(item, limit);
    const std::vector<std::string>* targets = targetsOf(item, type);
    if (!targets)
        return {};
    // An answer that came with the listing is the content, unless it was a refusal.
    if (answered_ && std::find(targets->begin(), targets->end(), answeredTarget_) != targets->end()) {
        // The exchange empties `answered_`, so the data is handed over once. After a refusal the
        // loop below tries the type's other targets.
        X11Transfer transfer = std::move(*std::exchange(answered_, std::nullopt));
        if (transfer.status != X11Transfer::Status::refused)
            return {statusOf(transfer.status), std::move(transfer.data)};
    }
    // Several targets can carry one type; the first that converts is the content.
    for (const std::string& target : *targets) {
        if (target == answeredTarget_)
            continue; // asked already
        X11Transfer transfer = reader_->fetch(target, limit, deadline);
        const RepresentationFetch::Status status = statusOf(transfer.status);
        // Any status but "missing" settles the matter: if the first target is refused and the
        // second is oversized, the result is oversized and a third is not asked.
        if (status != RepresentationFetch::Status::missing)
            return {status, std::move(transfer.data)};
    }
    return {};
}

RepresentationCount X11PasteboardSource::count(std::size_t item, const std::string& type, Deadline deadline)
{
    // A file's URL is a line of the list fetched while listing; it is counted from there.
    if (type == X11SelectionTypes::fileURLType && fileList_) {
        // The largest possible limit keeps a long URL from being reported as oversized, so its
        // full size is counted.
        const RepresentationFetch fetched = fetchFileURL(item, INT64_MAX);
        return {fetched.status, static_cast<std::int64_t>(fetched.data.size())};
    }
    const std::vector<std::string>* targets = targetsOf(item, type);
    if (!targets)
        return {};
    for (const std::string& target : *targets) {
        const X11Transfer counted = reader_->count(target, deadline);
        const RepresentationFetch::Status status = statusOf(counted.status);
        if (status != RepresentationFetch::Status::missing)
            return {status, counted.byteCount};
    }
    return {};
}

// An owner that serves every target asked of it (xclip gives its picture as text too) answers the
// target asked with the types whatever it offers, so that answer is often never fetched.
void X11PasteboardSource::endRead() noexcept
{
    // `boundRead_` is left alone: the binding to an owner lasts until `bindTo` changes it.
    answered_.reset();
    answeredTarget_.clear();
    forgetFiles();
    offered_.clear();
}

// The views go first, and with their storage: a list of a large folder leaves nothing behind.
void X11PasteboardSource::forgetFiles() noexcept
{
    fileURIs_ = {};
    fileList_.reset();
}

const std::vector<std::string>* X11PasteboardSource::targetsOf(std::size_t item, const std::string& type) const
{
    const auto offered = std::find_if(offered_.begin(), offered_.end(),
                                      [&](const X11SelectionTypes::OfferedType& candidate) { return candidate.type == type; });
    // Only item 0 has targets of its own. The pointer returned leads into `offered_`, so it is
    // good until the next listing or `endRead`.
    if (item != 0 || offered == offered_.end())
        return nullptr;
    return &offered->targets;
}

RepresentationFetch X11PasteboardSource::fetchFileURL(std::size_t item, std::int64_t limit) const
{
    // The failure of the list is reported once, by item 0; other items are simply missing.
    if (fileList_->status != RepresentationFetch::Status::fetched)
        return item == 0 ? *fileList_ : RepresentationFetch{};
    // An empty list still counts as one item, matching the listing: item 0 is then fetched with no
    // data and item 1 is missing.
    if (item >= std::max<std::size_t>(fileURIs_.size(), 1))
        return {};
    const std::string_view uri = fileURIs_.empty() ? std::string_view() : fileURIs_[item];
    // The limit applies here to the single URI, where the listing applied its own to the whole
    // list. With a limit of 40, a URI of 40 bytes passes and one of 41 is oversized.
    if (static_cast<std::int64_t>(uri.size()) > limit)
        return {RepresentationFetch::Status::oversized, {}};
    // `uri` is a view into the bytes of `fileList_`, which is what lets it be cut out as a slice;
    // the list must stay unchanged while `fileURIs_` is in use.
    return {RepresentationFetch::Status::fetched, fileList_->data.slice(bytesOf(uri))};
}

} // namespace tavlo
