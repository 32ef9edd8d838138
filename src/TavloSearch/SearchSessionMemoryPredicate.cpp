// A query's scope and filters as a test on a clip summary, for the substring top-up.
#include "TavloSearch/SearchSession.h"

#include <cassert>

namespace tavlo {

namespace {

// Whether the filter can be told from a summary at all.
bool hasMemoryForm(const SearchFilter& filter)
{
    // Has to agree with accepts: a case that returns true here needs a branch there. The default
    // returns true, so a new filter case without such a branch ends in the assertion.
    switch (filter.filterCase()) {
    case SearchFilter::Case::facets:
        // An empty facet set restricts nothing, so it needs no facet data from the summary.
        return filter.facetKinds().empty();
    case SearchFilter::Case::pinboard:
    case SearchFilter::Case::tag:
    case SearchFilter::Case::sourceDomain:
        return false;
    default:
        return true;
    }
}

bool accepts(const SearchFilter& filter, const ClipSummary& summary)
{
    switch (filter.filterCase()) {
    case SearchFilter::Case::kinds:
        return filter.contentKinds().empty() || filter.contentKinds().contains(summary.kind);
    case SearchFilter::Case::facets:
        return true; // only an empty set gets here
    case SearchFilter::Case::apps:
        // An empty set lets any clip through; otherwise a clip without a source app is rejected.
        return filter.bundleIDs().empty() || (summary.sourceApp && filter.bundleIDs().contains(summary.sourceApp->bundleID));
    case SearchFilter::Case::created:
        // Both ends are inclusive. The window from limitToRecent ends at the largest timestamp, so
        // in effect only its lower bound counts.
        return filter.createdRange().lowerBound <= summary.createdAt && summary.createdAt <= filter.createdRange().upperBound;
    case SearchFilter::Case::pinnedOnly:
        return summary.isPinned;
    case SearchFilter::Case::lockedOnly:
        return summary.isLocked;
    case SearchFilter::Case::editedOnly:
        return summary.isEdited;
    case SearchFilter::Case::excludeSensitive:
        return summary.sensitivity == Sensitivity::none;
    case SearchFilter::Case::hasRecognizedText:
        return summary.hasRecognizedText;
    case SearchFilter::Case::pinboard:
    case SearchFilter::Case::tag:
    case SearchFilter::Case::sourceDomain:
        break;
    }
    assert(false && "a filter without an in-memory form");
    return false;
}

} // namespace

std::optional<std::function<bool(const ClipSummary&)>> SearchSession::memoryPredicate(const SearchQuery& query)
{
    if (query.scope.scopeCase() == SearchScope::Case::pinboard)
        return std::nullopt;
    // One filter that cannot be tested voids the whole predicate. Ignoring it would let the top-up
    // add rows the query excludes, so appendSubstringMatches adds none instead.
    for (const SearchFilter& filter : query.filters) {
        if (!hasMemoryForm(filter))
            return std::nullopt;
    }
    const bool pinnedScope = query.scope.scopeCase() == SearchScope::Case::pinned;
    // Holds its own copy of the filters, so the function stays valid after the query is gone. A
    // summary must pass every filter; without filters, only the pinned scope can reject it.
    return [pinnedScope, filters = query.filters](const ClipSummary& summary) {
        if (pinnedScope && !summary.isPinned)
            return false;
        for (const SearchFilter& filter : filters) {
            if (!accepts(filter, summary))
                return false;
        }
        return true;
    };
}

} // namespace tavlo
