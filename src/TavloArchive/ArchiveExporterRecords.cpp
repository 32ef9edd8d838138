// The library's values as the export writes them: clip records with their blob files, snippet
// records, and the profiles record with the bindings the package can keep.
#include "TavloArchive/ArchiveExporter.h"

#include "TavloArchive/ExportFolder.h"

#include <algorithm>

namespace tavlo {

namespace {

// Stores a representation in one of two ways, inside the record or as a blob in the folder, and
// fills in type, size and digest alike for both.
ClipRecord::Representation representationRecord(const PasteboardRepresentation& representation, ExportFolder& folder)
{
    // One digest per representation serves as the record's sha256 and as the blob's name.
    const std::string sha256 = Digest::sha256(representation.data).hexString();
    // `data` starts out absent and is set only for inline content. When it stays absent, the bytes
    // are in the blob named by the digest. The limit is inclusive: content of exactly
    // `inlineLimit` bytes stays in the record.
    ClipRecord::Representation record{representation.type, static_cast<std::int64_t>(representation.data.size()), sha256, std::nullopt};
    if (representation.data.size() <= ClipRecord::inlineLimit)
        record.data = representation.data.toVector();
    else
        folder.writeBlob(sha256, representation.data);
    return record;
}

// Only memberships of exported pinboards, in the order of their pinboards' UUID texts.
std::vector<ClipRecord::Membership> membershipRecords(const ArchivedClip& clip, const std::unordered_set<PinboardID>& exportedPinboards)
{
    // The board's own position for the clip travels along as `sortOrder`, because the order of
    // this list says nothing about it.
    std::vector<ClipRecord::Membership> memberships;
    for (const auto& [pinboard, sortOrder] : clip.pinboards) {
        if (exportedPinboards.contains(pinboard))
            memberships.push_back(ClipRecord::Membership{pinboard.uuid(), sortOrder});
    }
    // Sorting by UUID text makes the list independent of the order in which the clip's container
    // yields its memberships, so the same memberships give the same output.
    std::sort(memberships.begin(), memberships.end(),
              [](const auto& first, const auto& second) { return first.pinboard.uuidString() < second.pinboard.uuidString(); });
    return memberships;
}

template <typename Identifier> std::vector<UUID> uuidsOf(const std::vector<Identifier>& identifiers)
{
    // Keeps the order and any duplicates of the input.
    std::vector<UUID> uuids;
    uuids.reserve(identifiers.size());
    for (const Identifier& identifier : identifiers)
        uuids.push_back(identifier.uuid());
    return uuids;
}

} // namespace

ClipRecord ArchiveExporter::clipRecord(const ArchivedClip& clip, ExportFolder& folder,
                                       const std::unordered_set<PinboardID>& exportedPinboards)
{
    // The nesting mirrors the pasteboard: one inner list per item, in the original order, so an
    // item without representations still gets its empty list. Large contents go to the folder
    // during this loop, so a failed blob write ends the conversion before a record exists.
    std::vector<std::vector<ClipRecord::Representation>> items;
    items.reserve(clip.items.size());
    for (const PasteboardItemSnapshot& item : clip.items) {
        std::vector<ClipRecord::Representation>& records = items.emplace_back();
        for (const PasteboardRepresentation& representation : item.representations)
            records.push_back(representationRecord(representation, folder));
    }
    std::vector<std::string> fileURLs;
    for (const URL& url : clip.fileURLs)
        fileURLs.push_back(url.text());
    // Kinds are stored as raw value texts, not enum numbers, so reordering the enum does not
    // change what an archive means.
    std::vector<ClipRecord::FacetRecord> facets;
    for (const Facet& facet : clip.facets)
        facets.push_back(ClipRecord::FacetRecord{std::string(rawValue(facet.kind)), facet.value});
    std::vector<ClipRecord::Event> history;
    for (const ClipEvent& event : clip.history)
        history.push_back(ClipRecord::Event::from(event));

    // Designated initializers must follow the order in which ClipRecord declares its fields. Tags
    // are taken over unfiltered, unlike pinboards, because the export writes every tag.
    return ClipRecord{
        .id = clip.id.uuid(),
        .kind = std::string(rawValue(clip.kind)),
        .title = clip.title,
        .note = clip.note,
        .items = std::move(items),
        .fileURLs = std::move(fileURLs),
        .source = ClipRecord::Source::from(clip.provenance),
        .facets = std::move(facets),
        .sensitivity = rawValue(clip.sensitivity),
        .contentHash = clip.contentHash.hexString(),
        .textHash = clip.textHash ? std::optional(clip.textHash->hexString()) : std::nullopt,
        .createdAt = clip.createdAt,
        .lastUsedAt = clip.lastUsedAt,
        .copyCount = clip.copyCount,
        .pasteCount = clip.pasteCount,
        .isPinned = clip.isPinned,
        .pinOrder = clip.pinOrder,
        .expiresAt = clip.expiresAt,
        .recognizedText = clip.recognizedText,
        .tags = uuidsOf(clip.tags),
        .pinboards = membershipRecords(clip, exportedPinboards),
        .history = std::move(history),
    };
}

SnippetRecord ArchiveExporter::snippetRecord(const Snippet& snippet, const std::unordered_set<PinboardID>& exportedPinboards)
{
    // The remaining pinboards keep the order they have in the snippet; unlike a clip's memberships
    // they are not sorted.
    std::vector<PinboardID> pinboards;
    std::copy_if(snippet.pinboards.begin(), snippet.pinboards.end(), std::back_inserter(pinboards),
                 [&](const PinboardID& pinboard) { return exportedPinboards.contains(pinboard); });
    // An empty list is recorded as absent. For pinboards that covers both a snippet that sits on
    // none and one whose pinboards were all filtered out, so the record does not tell the two
    // apart.
    return SnippetRecord{
        .id = snippet.id.uuid(),
        .title = snippet.title,
        .body = snippet.body,
        .abbreviation = snippet.abbreviation,
        .folder = snippet.folder,
        .useCount = snippet.useCount,
        .modifiedAt = snippet.modifiedAt,
        .pinboards = pinboards.empty() ? std::nullopt : std::optional(uuidsOf(pinboards)),
        .tags = snippet.tags.empty() ? std::nullopt : std::optional(uuidsOf(snippet.tags)),
        .sortOrder = snippet.sortOrder,
    };
}

// Both sets are taken by value: the coroutine suspends at its port calls, and copies in its own
// frame stay valid whatever the caller does with its sets.
Task<ProfilesRecord> ArchiveExporter::profilesRecord(std::unordered_set<ClipID> writtenClips,
                                                     std::unordered_set<PinboardID> exportedPinboards) const
{
    ProfilesRecord record;
    // The action's case is tested before its target is read, since std::get throws when the target
    // holds another type. Actions of any other case skip both checks and are kept.
    for (const auto& [action, combo] : co_await profiles_->hotkeyBindings()) {
        // A binding to a clip or pinboard the package lacks could never be restored.
        if (action.actionCase() == HotkeyAction::Case::pasteClip && !writtenClips.contains(std::get<ClipID>(action.target())))
            continue;
        if (action.actionCase() == HotkeyAction::Case::openPinboard && !exportedPinboards.contains(std::get<PinboardID>(action.target())))
            continue;
        record.hotkeys.push_back(ProfilesRecord::Hotkey{action, combo.keyCode, combo.modifiers.rawValue});
    }
    // Makes the file independent of the order the port returns. Pairs compare by key code first:
    // (9, 1), (8, 4), (8, 2) becomes (8, 2), (8, 4), (9, 1).
    std::sort(record.hotkeys.begin(), record.hotkeys.end(), [](const auto& first, const auto& second) {
        return std::pair(first.keyCode, first.modifiers) < std::pair(second.keyCode, second.modifiers);
    });
    // Profiles and chains are not filtered and keep the order in which the port gives them.
    for (const AppProfile& profile : co_await profiles_->profiles())
        record.profiles.push_back(ProfilesRecord::Profile::from(profile));
    for (const TransformChain& chain : co_await profiles_->transformChains()) {
        // The chain is added with no steps and filled through the reference. That reference is
        // good only until the next emplace_back, which may move the elements, so it must not
        // outlive this pass of the loop.
        ProfilesRecord::Chain& archived = record.chains.emplace_back(ProfilesRecord::Chain{chain.id.uuid(), chain.name, {}});
        for (const TransformID& step : chain.steps)
            archived.steps.push_back(step.rawValue);
    }
    co_return record;
}

} // namespace tavlo
