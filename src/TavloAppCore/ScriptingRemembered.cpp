/*
 * Merges newly returned clip records with the ones held before, applies library changes to that
 * list and looks clips up in it. Every method works on the one vector entries_, and its order
 * carries meaning: remember() puts new records in front and trims at the back, so the oldest go
 * first, while follow() edits in place and never moves an entry forward. Both match ids by exact
 * spelling; clip() alone ignores letter case, because its identifier comes from a script.
 */
#include "TavloAppCore/ScriptingRemembered.h"

#include "Platform/Text/ASCIICase.h"

#include <algorithm>
#include <string>
#include <unordered_set>

namespace tavlo {

namespace {

// Identifiers are UUID texts, so ASCII letter case is all that can differ.
bool sameIdentifier(std::string_view identifier, std::string_view other)
{
    // The sizes are compared first because this form of std::equal reads as many characters from
    // the second text as the first one has.
    return identifier.size() == other.size() && std::equal(identifier.begin(), identifier.end(), other.begin(), [](char left, char right) {
               return asciiLowercase(left) == asciiLowercase(right);
           });
}

std::optional<ScriptingCatalog::Clip> firstNamed(std::string_view identifier, const std::vector<ScriptingCatalog::Clip>& clips)
{
    const auto found = std::find_if(clips.begin(), clips.end(),
                                    [&](const ScriptingCatalog::Clip& clip) { return sameIdentifier(identifier, clip.record.id); });
    if (found == clips.end())
        return std::nullopt;
    return *found;
}

} // namespace

void ScriptingRemembered::remember(const std::vector<ScriptingRequests::Clip>& records)
{
    std::vector<ScriptingCatalog::Clip> kept;
    std::unordered_set<std::string> given;
    for (const auto& record : records) {
        kept.push_back(ScriptingCatalog::Clip::ofRequestClip(record));
        given.insert(record.id);
    }
    // Each id is tested before its entry is moved out. The moved-from entries left in entries_ are
    // never read, since the whole vector is replaced below.
    for (auto& entry : entries_) {
        if (!given.contains(entry.record.id))
            kept.push_back(std::move(entry));
    }
    // With 30 new records and 390 older entries, 10 of them repeated, 410 are kept and the last 10
    // are cut.
    if (kept.size() > capacity)
        kept.erase(kept.begin() + capacity, kept.end());
    entries_ = std::move(kept);
}

void ScriptingRemembered::follow(const ClipChange& change)
{
    if (entries_.empty())
        return;
    if (const auto* updated = std::get_if<ClipChange::Updated>(&change.change)) {
        const std::string identifier = updated->summary.id.uuid().uuidString();
        const auto found = std::find_if(entries_.begin(), entries_.end(),
                                        [&](const ScriptingCatalog::Clip& entry) { return entry.record.id == identifier; });
        if (found == entries_.end())
            return;
        const auto converted = ScriptingCatalog::clips({updated->summary});
        if (converted.empty())
            entries_.erase(found); // the clip turned sensitive
        else
            *found = ScriptingCatalog::Clip::ofRequestClip(converted.front().record);
    } else if (const auto* deleted = std::get_if<ClipChange::Deleted>(&change.change)) {
        std::unordered_set<std::string> gone;
        for (const ClipID& clip : deleted->clips)
            gone.insert(clip.uuid().uuidString());
        std::erase_if(entries_, [&](const ScriptingCatalog::Clip& entry) { return gone.contains(entry.record.id); });
    } else if (std::holds_alternative<ClipChange::Reset>(change.change)) {
        entries_.clear();
    }
}

std::optional<ScriptingCatalog::Clip> ScriptingRemembered::clip(std::string_view identifier, const std::vector<ClipSummary>& recent) const
{
    // The converted list is a temporary, so firstNamed() returns a copy of the clip instead of a
    // pointer into it.
    if (auto found = firstNamed(identifier, ScriptingCatalog::clips(recent)))
        return found;
    return firstNamed(identifier, entries_);
}

} // namespace tavlo
