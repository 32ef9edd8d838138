// The main-executor model of the user's pinboards and tags, which the panel, the scope bar, the
// organization sheets and editors, the settings panes and the menu-bar menu read and change them
// through.
//
// It wraps the organization store: every change is written through the store and the lists are
// then read back from it (`reload`), so a caller sees the new state once its operation returns;
// a failure answers `failed` with the classified issue and leaves the lists as they were. Clip
// lists and counts come through the clip search. Without a store (a preview) the operations edit
// the lists in memory. One pinboard deletion can be undone; the record lives in `recentlyDeleted`
// until the next deletion or the undo.
//
// Everything runs on the main executor, and other main-executor work may run while an operation
// awaits a port, so nothing serialises two operations. The one exception is the resolver
// snapshot: the query parser reads the pinboard and tag lists from other threads through it, and
// it is replaced, both lists in one locked step, at the end of every `reload` and of the
// construction.
#pragma once

#include "Platform/Concurrency/Locked.h"
#include "Platform/Concurrency/MainExecutor.h"
#include "Platform/Concurrency/Observable.h"
#include "Platform/Concurrency/Task.h"
#include "TavloAppCore/ActionResult.h"
#include "TavloAppCore/DeletedPinboard.h"
#include "TavloDomain/ClipSearching.h"
#include "TavloDomain/ClipSummary.h"
#include "TavloDomain/OrganizationStore.h"
#include "TavloDomain/Pinboard.h"
#include "TavloDomain/SearchScope.h"
#include "TavloDomain/SmartRule.h"
#include "TavloDomain/Tag.h"
#include "TavloSupport/TimeSource.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace tavlo {

class OrganizationModel final : public std::enable_shared_from_this<OrganizationModel> {
    struct Private { };

public:
    // The lists as code off the main executor sees them.
    struct ResolverSnapshot {
        std::vector<Pinboard> pinboards;
        std::vector<Tag> tags;
    };

    // Pages of `fetchClips`: no query returns an unbounded number of rows.
    static constexpr std::int64_t fetchPageSize = 500;

    // The search the clip reads and counts go through, handed over at construction; without it
    // they yield nothing.
    struct Links {
        std::shared_ptr<ClipSearching> search;
    };

    // The lists as the root model loaded them from the store; the pinboards are put in pinboard
    // order. `main` must outlive the model.
    static std::shared_ptr<OrganizationModel> make(std::shared_ptr<OrganizationStore> store, std::shared_ptr<const TimeSource> time,
                                                   std::vector<Pinboard> pinboards, std::vector<Tag> tags, MainExecutor& main,
                                                   Links links = {});
    // Without store, time source or search; the pinboards stay in the order given.
    static std::shared_ptr<OrganizationModel> preview(std::vector<Pinboard> pinboards, std::vector<Tag> tags, MainExecutor& main);
    OrganizationModel(Private, std::shared_ptr<OrganizationStore> store, std::shared_ptr<const TimeSource> time,
                      std::vector<Pinboard> pinboards, std::vector<Tag> tags, MainExecutor& main, Links links);

    // Every live pinboard, manual and smart, by ascending sort order.
    Observable<std::vector<Pinboard>> pinboards;
    // Every live tag, in the store's order (by name).
    Observable<std::vector<Tag>> tags;
    // Live clips per tag; a tag without clips has no entry. The root model fills it.
    Observable<std::unordered_map<TagID, std::int64_t>> tagUsage;
    Observable<std::optional<DeletedPinboard>> recentlyDeleted;
    // Why the last reload could not read a list, so a list kept from before is not taken for the
    // stored one; a reload that reads all three clears it.
    Observable<std::optional<UserFacingIssue>> issue;
    // Bumped by the root model on membership and clip changes; views that show counts recount.
    Observable<std::int64_t> countsRevision{0};
    // The link of `Links`; tests replace it.
    std::shared_ptr<ClipSearching> search;

    // Callable from any thread.
    ResolverSnapshot resolverSnapshot() const;
    std::vector<Pinboard> manualPinboards() const;
    std::vector<Pinboard> smartPinboards() const;

    // Reads pinboards, tags and tag counts, each on its own: a failed read keeps that value and
    // raises the issue.
    Task<void> reload();
    // None for a preview.
    const std::shared_ptr<OrganizationStore>& store() const { return store_; }

    // Pinboards.
    Task<ActionResult> savePinboard(Pinboard pinboard);
    Task<ActionResult> setSort(PinboardSort sort, PinboardID pinboard);
    // A new pinboard at the end of the list, with the clips when it is manual; none on any failure
    // (what was done stays).
    Task<std::optional<PinboardID>> createPinboard(std::string name, std::optional<std::string> colorToken,
                                                   std::optional<std::string> symbolName, std::optional<SmartRule> rule,
                                                   std::vector<ClipID> clips);
    // A copy with the clips of a manual source, then the source's clip order.
    Task<std::optional<PinboardID>> duplicatePinboard(PinboardID source, std::string name);
    // A new smart pinboard whose rule selects the source's clips; the source stays.
    Task<std::optional<PinboardID>> convertToSmartPinboard(PinboardID source, std::string name);
    // Keeps an undo record of a listed pinboard (with its clips when manual), then deletes it.
    Task<ActionResult> deletePinboard(PinboardID pinboard);
    // Brings back the pinboard of the undo record, and its clips; the record is used up either way.
    Task<ActionResult> restoreDeletedPinboard();
    // Gives the target tag every clip and snippet of the source and deletes the source.
    Task<ActionResult> mergeTag(TagID source, TagID target);
    // Moves the pinboard to the index of the list by giving it a sort order between its new
    // neighbours; clipUnavailable for a pinboard that is not listed.
    Task<ActionResult> setSortOrder(PinboardID pinboard, std::int64_t index);

    // Clips and counts; they never fail.
    // Every clip of the scope, most recent first, in pages; a failed page ends the list there.
    Task<std::vector<ClipSummary>> fetchClips(SearchScope scope);
    Task<std::vector<ClipSummary>> pinboardClips(PinboardID pinboard);
    // None when unknown (no search, or a failure), never 0 for unknown.
    Task<std::optional<std::int64_t>> countClips(PinboardID pinboard);
    Task<std::optional<std::int64_t>> countRuleMatches(SmartRule rule);

    // Memberships; without a store they change nothing and answer done.
    Task<ActionResult> addClips(std::vector<ClipID> clips, PinboardID pinboard, std::optional<std::int64_t> position);
    Task<ActionResult> removeClips(std::vector<ClipID> clips, PinboardID pinboard);
    Task<ActionResult> moveClip(ClipID clip, PinboardID pinboard, std::int64_t position);

    // Tags.
    // The tag for typed text ("#work" and " work " name "work"): an existing tag whose name matches
    // ignoring case, else a new one; none for text that is empty, holds a space or cannot be saved.
    Task<std::optional<Tag>> createTag(std::string typed);
    Task<ActionResult> saveTag(Tag tag);
    Task<ActionResult> deleteTag(TagID tag);

private:
    std::optional<Pinboard> listedPinboard(const PinboardID& id) const;
    // A new pinboard identity and place: a time-ordered id, a sort order after every pinboard.
    Pinboard newPinboard(std::string name) const;
    Timestamp now() const;
    void upsertPinboard(Pinboard pinboard);
    void writeSnapshot();
    // Runs a store change; reloads after success.
    Task<ActionResult> writeThrough(Task<void> change);

    const std::shared_ptr<OrganizationStore> store_;
    const std::shared_ptr<const TimeSource> time_;
    MainExecutor& main_;
    Locked<ResolverSnapshot> resolverSnapshot_;
};

} // namespace tavlo
