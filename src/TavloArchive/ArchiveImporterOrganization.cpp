// Restoring a package's tags and pinboards, and matching them to the library's own for a
// snippets-only run.
#include "TavloArchive/ArchiveImporter.h"

#include "Platform/Concurrency/IgnoringFailure.h"
#include "Platform/Log/ErrorTypeName.h"
#include "Platform/Text/CaseMapping.h"
#include "TavloSupport/Log.h"
#include "TavloSupport/UUIDv7.h"

#include <algorithm>
#include <unordered_set>

namespace tavlo {

namespace {

// The store keeps tag names unique ignoring case by full case folding; matching follows it.
bool sameName(std::string_view first, std::string_view second)
{
    return caseFolded(first) == caseFolded(second);
}

// The first known tag whose identifier is the archived one, else whose name is its name.
const Tag* matchingTag(const std::vector<Tag>& known, const OrganizationRecord::TagRecord& archived, bool byName)
{
    const auto found = std::find_if(known.begin(), known.end(), [&](const Tag& tag) {
        // One call compares by one key over the whole list, so a caller that wants the identifier
        // to win runs a full identifier pass before the name pass. An identifier match late in the
        // list then still beats a name match near its start.
        return byName ? sameName(tag.name, archived.name) : tag.id.uuid() == archived.id;
    });
    // The pointer leads into `known` and holds only until that vector grows, so callers copy the
    // identifier out of it at once.
    return found == known.end() ? nullptr : &*found;
}

} // namespace

// The map leads from each archived identifier to the one the tag has in the library now. Only
// `replace` writes over a tag the library holds; under the other policies an identifier match is
// mapped and left as it is.
Task<ArchiveImporter::TagMap> ArchiveImporter::restoreTags(std::vector<OrganizationRecord::TagRecord> tags, ConflictPolicy policy) const
{
    // Tags saved during the loop join this list, so archived tags match each other too: with
    // "Work" and "work" both new, the first is saved and the second is mapped to it.
    std::vector<Tag> known = co_await organization_->tags();
    TagMap map;
    for (const OrganizationRecord::TagRecord& archived : tags) {
        Tag candidate{TagID(archived.id), archived.name, archived.colorToken};
        if (matchingTag(known, archived, false)) {
            if (policy == ConflictPolicy::replace) {
                try {
                    co_await organization_->saveTag(candidate);
                } catch (...) {
                    ignoringFailure("the tag keeps its identifier either way; only its name and colour stay old", std::current_exception());
                }
            }
            // Mapped whether or not the save ran or succeeded, because the library holds a tag
            // with this identifier in each case.
            map.insert_or_assign(archived.id, candidate.id);
            continue;
        }
        // The library's tag stands in for the archived one and keeps its own identifier, spelling
        // and colour; nothing is saved, even under `replace`.
        if (const Tag* twin = matchingTag(known, archived, true)) {
            map.insert_or_assign(archived.id, twin->id);
            continue;
        }
        try {
            co_await organization_->saveTag(candidate);
        } catch (...) {
            // Clips and rules that name this tag lose it.
            Log::logger(Log::Category::archive).error("Importing a tag failed: {}", publicValue(currentErrorTypeName()));
            // Left out of the map, which is how remapRuleTags and the snippet import learn that
            // the tag is not there.
            continue;
        }
        map.insert_or_assign(archived.id, candidate.id);
        // Last, because the move empties `candidate`, whose identifier the map needs first.
        known.push_back(std::move(candidate));
    }
    co_return map;
}

// A pinboard the library lacks is saved under its archived identifier whatever the policy. One it
// holds is left alone, overwritten under the same identifier, or saved as a copy under a new one.
// Unlike a failed tag, a save that throws here ends the whole call and no map is returned.
Task<ArchiveImporter::PinboardMap> ArchiveImporter::restorePinboards(std::vector<OrganizationRecord::Board> pinboards, TagMap tags,
                                                                     ConflictPolicy policy) const
{
    std::unordered_set<UUID> live;
    for (const Pinboard& pinboard : co_await organization_->pinboards())
        live.insert(pinboard.id.uuid());
    PinboardMap map;
    for (const OrganizationRecord::Board& archived : pinboards) {
        std::optional<SmartRule> rule;
        // The tags must have been restored before this, since the rule is rewritten through their
        // finished map.
        if (archived.rule)
            rule = remapRuleTags(*archived.rule, tags);
        // The record carries no sort, so a restored pinboard is sorted by hand.
        Pinboard candidate{PinboardID(archived.id), archived.name,   archived.colorToken, archived.symbolName,
                           archived.sortOrder,      std::move(rule), PinboardSort::manual};
        if (live.contains(archived.id)) {
            if (policy == ConflictPolicy::skipExisting) {
                // A skipped pinboard is still mapped, so that archived items that name it end up
                // on the library's pinboard.
                map.insert_or_assign(archived.id, candidate.id);
                continue;
            }
            // `replace` falls past this with the archived identifier, so the save goes to the
            // existing pinboard.
            if (policy == ConflictPolicy::duplicate)
                candidate.id = PinboardID(UUIDv7::make(time_->now()));
        }
        co_await organization_->savePinboard(candidate);
        // The key stays the archived identifier even when the copy got a new one, so references in
        // the package lead to the copy.
        map.insert_or_assign(archived.id, candidate.id);
    }
    co_return map;
}

// Builds a new rule of the same shape by recursion: groups and negations are rebuilt around their
// remapped members, and cases that carry neither members nor a tag are copied unchanged. A new
// case that holds rules or a tag needs its own branch, or the default would keep its archived
// identifiers.
SmartRule ArchiveImporter::remapRuleTags(const SmartRule& rule, const TagMap& tags)
{
    const auto remapAll = [&tags](const std::vector<SmartRule>& rules) {
        std::vector<SmartRule> remapped;
        remapped.reserve(rules.size());
        for (const SmartRule& member : rules)
            remapped.push_back(remapRuleTags(member, tags));
        return remapped;
    };
    switch (rule.ruleCase()) {
    case SmartRule::Case::all:
        return SmartRule::all(remapAll(rule.rules()));
    case SmartRule::Case::any:
        return SmartRule::any(remapAll(rule.rules()));
    case SmartRule::Case::not_:
        return SmartRule::not_(remapRuleTags(rule.operand(), tags));
    case SmartRule::Case::tag: {
        const auto mapped = tags.find(rule.tagID().uuid());
        // An unmapped tag becomes an empty any-group instead of vanishing. With only A mapped, to
        // X, all(A, B) turns into all(X, any()); leaving B out would widen the rule to all(X).
        return mapped == tags.end() ? SmartRule::any({}) : SmartRule::tag(mapped->second);
    }
    default:
        return rule;
    }
}

// Only reads the library. Tags match by identifier and then by name, pinboards by identifier
// alone, and whatever finds no match gets no entry in the maps.
Task<ArchiveImporter::OrganizationMaps> ArchiveImporter::matchOrganization(std::vector<OrganizationRecord::Board> pinboards,
                                                                           std::vector<OrganizationRecord::TagRecord> tags) const
{
    OrganizationMaps maps;
    const std::vector<Tag> known = co_await organization_->tags();
    for (const OrganizationRecord::TagRecord& archived : tags) {
        // `known` is not changed after this, so the pointer stays good for the rest of the pass.
        const Tag* match = matchingTag(known, archived, false);
        if (!match)
            match = matchingTag(known, archived, true);
        if (match)
            maps.tags.insert_or_assign(archived.id, match->id);
    }
    std::unordered_set<UUID> manual;
    for (const Pinboard& pinboard : co_await organization_->pinboards()) {
        // The library's pinboard decides, not the archived one: a pinboard that has a rule in the
        // library is left out even if the archived record has none.
        if (!pinboard.rule)
            manual.insert(pinboard.id.uuid());
    }
    for (const OrganizationRecord::Board& archived : pinboards) {
        if (manual.contains(archived.id))
            maps.pinboards.insert_or_assign(archived.id, PinboardID(archived.id));
    }
    co_return maps;
}

} // namespace tavlo
