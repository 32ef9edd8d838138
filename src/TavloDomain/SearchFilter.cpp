// Construction, accessors and hashing of search filters.
#include "TavloDomain/SearchFilter.h"

#include "TavloDomain/HashCombiner.h"

#include <cassert>
#include <type_traits>
#include <variant>

namespace tavlo {

// A filter is a case tag beside a variant payload, and the two must agree. This constructor serves
// the cases without a payload and leaves the variant at its first alternative, the empty one.
// Accessors go through one checked helper, and the hash visits whichever alternative is held.
SearchFilter::SearchFilter(Case filterCase) : case_(filterCase)
{
    assert(filterCase == Case::pinnedOnly || filterCase == Case::lockedOnly || filterCase == Case::editedOnly
           || filterCase == Case::excludeSensitive || filterCase == Case::hasRecognizedText);
}

SearchFilter SearchFilter::created(Timestamp lowerBound, Timestamp upperBound)
{
    // Equal bounds pass and give a range of a single instant.
    assert(lowerBound <= upperBound && "a closed range runs upward");
    return SearchFilter(Case::created, CreatedRange{lowerBound, upperBound});
}

// The reference points into this filter's own variant, so it must not outlive the filter. The
// attribute is there because `expected` goes unused once NDEBUG removes the assertion.
template <typename T> const T& SearchFilter::payload([[maybe_unused]] Case expected) const
{
    assert(case_ == expected && "accessor of another case");
    return std::get<T>(payload_);
}

const std::set<ContentKind>& SearchFilter::contentKinds() const
{
    return payload<std::set<ContentKind>>(Case::kinds);
}
const std::set<FacetKind>& SearchFilter::facetKinds() const
{
    return payload<std::set<FacetKind>>(Case::facets);
}
const std::set<std::string>& SearchFilter::bundleIDs() const
{
    return payload<std::set<std::string>>(Case::apps);
}
const SearchFilter::CreatedRange& SearchFilter::createdRange() const
{
    return payload<CreatedRange>(Case::created);
}
PinboardID SearchFilter::pinboardID() const
{
    return payload<PinboardID>(Case::pinboard);
}
TagID SearchFilter::tagID() const
{
    return payload<TagID>(Case::tag);
}
const std::string& SearchFilter::domain() const
{
    return payload<std::string>(Case::sourceDomain);
}

} // namespace tavlo

std::size_t std::hash<tavlo::SearchFilter>::operator()(const tavlo::SearchFilter& filter) const noexcept
{
    tavlo::HashCombiner hasher;
    // The case goes in first: the five cases without a payload hold the same empty alternative,
    // and only the tag tells their hashes apart.
    hasher.add(filter.case_);
    std::visit(
        [&](const auto& payload) {
            using Payload = std::decay_t<decltype(payload)>;
            // A range is hashed as its two bounds, the empty alternative adds nothing, and any
            // other payload is added whole.
            if constexpr (std::is_same_v<Payload, tavlo::SearchFilter::CreatedRange>) {
                hasher.add(payload.lowerBound).add(payload.upperBound);
            } else if constexpr (!std::is_same_v<Payload, std::monostate>) {
                hasher.add(payload);
            }
        },
        filter.payload_);
    return hasher.value();
}
