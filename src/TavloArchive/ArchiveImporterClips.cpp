// Turning one clip record of a package back into a clip: its bytes proved against their digests,
// its texts mapped to the domain's enumerations, its references resolved through the maps.
#include "TavloArchive/ArchiveImporter.h"

#include "TavloArchive/ArchivePackage.h"
#include "TavloSupport/DigestHex.h"

namespace tavlo {

namespace {

// The item's representations with their bytes, each proved against its digest; none when one
// cannot be, or when the clip's content would exceed its bound. `contentBytes` counts the clip's
// bytes so far.
std::optional<PasteboardItemSnapshot> itemOf(std::vector<ClipRecord::Representation>& representations, const ArchivePackage& package,
                                             std::size_t& contentBytes)
{
    PasteboardItemSnapshot item;
    for (ClipRecord::Representation& representation : representations) {
        // Either letter case names the digest; the blob's file name is always the lower-case form.
        const std::optional<Digest> expected = digestFromHex(representation.sha256);
        // One unreadable digest gives up the item, and the caller then gives up the clip.
        if (!expected)
            return std::nullopt;
        // Cannot wrap below zero, because each accepted size was at most the budget before it.
        // With a limit of 100 and 60 bytes taken, 40 remain: 41 more are refused, while exactly 40
        // leave room for empty representations alone.
        const std::size_t budget = ArchivePackage::clipContentLimit - contentBytes;
        std::vector<std::uint8_t> bytes;
        // Bytes held in the record win, and no blob is looked up for them. They are moved out, so
        // the record is used up by the conversion.
        if (representation.data) {
            bytes = std::move(*representation.data);
        } else if (std::optional<std::vector<std::uint8_t>> blob = package.readBlob(*expected, budget)) {
            bytes = std::move(*blob);
        } else {
            return std::nullopt;
        }
        // The size is tested again because bytes from the record have not passed through the
        // bounded blob read. It comes first, so oversized bytes are refused without being hashed.
        if (bytes.size() > budget || Digest::sha256(bytes) != *expected)
            return std::nullopt;
        // The counter belongs to the caller and runs on into the clip's next item.
        contentBytes += bytes.size();
        item.representations.push_back(PasteboardRepresentation{std::move(representation.type), std::move(bytes)});
    }
    return item;
}

} // namespace

std::optional<ArchivedClip> ArchiveImporter::makeArchivedClip(ClipRecord record, const ArchivePackage& package, const TagMap& tags,
                                                              const PinboardMap& pinboards)
{
    const std::optional<Digest> contentHash = digestFromHex(record.contentHash);
    if (!contentHash)
        return std::nullopt;
    // An unknown kind falls back to `other`, but an unknown sensitivity has no fallback: the clip
    // is refused rather than stored under a level the archive never stated.
    const std::optional<Sensitivity> sensitivity = fromRawValue<Sensitivity>(record.sensitivity);
    if (!sensitivity)
        return std::nullopt;
    std::vector<PasteboardItemSnapshot> items;
    // Declared outside the loop so that the bound holds for the clip as a whole and not for each
    // item.
    std::size_t contentBytes = 0;
    for (std::vector<ClipRecord::Representation>& representations : record.items) {
        std::optional<PasteboardItemSnapshot> item = itemOf(representations, package, contentBytes);
        // If the second of three items fails, the clip is refused although the first was fine.
        // Nothing has been written by then, so there is nothing to undo.
        if (!item)
            return std::nullopt;
        items.push_back(std::move(*item));
    }

    // From here on nothing refuses the clip: an absent list counts as empty, and an entry that
    // cannot be understood is left out while the others keep their order.
    std::vector<URL> fileURLs;
    for (const std::string& text : record.fileURLs.value_or(std::vector<std::string>())) {
        if (std::optional<URL> url = URL::parse(text))
            fileURLs.push_back(std::move(*url));
    }
    std::vector<Facet> facets;
    for (const ClipRecord::FacetRecord& facet : record.facets.value_or(std::vector<ClipRecord::FacetRecord>())) {
        if (std::optional<FacetKind> kind = fromRawValue<FacetKind>(facet.kind))
            facets.push_back(Facet{*kind, facet.value});
    }
    // A tag is missing from the map when its save failed in the tag phase; the clip then comes in
    // without it.
    std::vector<TagID> tagIDs;
    for (const UUID& tag : record.tags.value_or(std::vector<UUID>())) {
        if (auto mapped = tags.find(tag); mapped != tags.end())
            tagIDs.push_back(mapped->second);
    }
    std::vector<ClipEvent> history;
    for (const ClipRecord::Event& event : record.history.value_or(std::vector<ClipRecord::Event>())) {
        if (std::optional<ClipEvent> clipEvent = event.clipEvent())
            history.push_back(std::move(*clipEvent));
    }
    // Keyed by the library's pinboard, so a clip has one place on each. Listed twice on the same
    // pinboard with sort orders 2 and then 5, it ends up at 5.
    std::unordered_map<PinboardID, double> memberships;
    for (const ClipRecord::Membership& membership : record.pinboards.value_or(std::vector<ClipRecord::Membership>())) {
        if (auto mapped = pinboards.find(membership.pinboard); mapped != pinboards.end())
            memberships.insert_or_assign(mapped->second, membership.sortOrder);
    }

    // The archived identifier is kept here; `mergeClip` replaces it when a duplicate would
    // collide. A text hash that does not parse becomes none instead of refusing the clip, and a
    // record without a source gets the provenance of an empty one. Fields are moved out of the
    // record, so it must not be read after this.
    return ArchivedClip{
        .id = ClipID(record.id),
        .kind = fromRawValue<ContentKind>(record.kind).value_or(ContentKind::other),
        .title = std::move(record.title),
        .note = std::move(record.note),
        .items = std::move(items),
        .fileURLs = std::move(fileURLs),
        .provenance = record.source.value_or(ClipRecord::Source()).provenance(record.createdAt),
        .facets = std::move(facets),
        .sensitivity = *sensitivity,
        .contentHash = *contentHash,
        .textHash = record.textHash ? digestFromHex(*record.textHash) : std::nullopt,
        .createdAt = record.createdAt,
        .lastUsedAt = record.lastUsedAt,
        .copyCount = record.copyCount,
        .pasteCount = record.pasteCount.value_or(0),
        .isPinned = record.isPinned,
        .pinOrder = record.pinOrder,
        .expiresAt = record.expiresAt,
        .recognizedText = std::move(record.recognizedText),
        .tags = std::move(tagIDs),
        .pinboards = std::move(memberships),
        .history = std::move(history),
    };
}

} // namespace tavlo
