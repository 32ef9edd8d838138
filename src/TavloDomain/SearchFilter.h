// One condition on clips; a search keeps the clips that meet all of its filters. The search
// subsystem turns each case into SQL.
//
// Sets compare as sets, so two `kinds` filters built in different orders are equal and hash alike.
#pragma once

#include "TavloDomain/ContentKind.h"
#include "TavloDomain/FacetKind.h"
#include "TavloDomain/PinboardID.h"
#include "TavloDomain/TagID.h"
#include "TavloSupport/Timestamp.h"

#include <cstddef>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <variant>

namespace tavlo {

class SearchFilter {
public:
    enum class Case {
        kinds, // the content kind is in the set; an empty set keeps every clip
        facets, // a facet of a kind in the set; an empty set keeps every clip
        apps, // the source application's bundle identifier is in the set; empty keeps all
        created, // created within the closed range
        pinboard, // belongs to the pinboard; a missing or deleted one keeps no clip
        tag, // carries the live tag
        pinnedOnly,
        lockedOnly,
        editedOnly,
        excludeSensitive, // sensitivity none
        sourceDomain, // the source URL's host is the domain or one of its subdomains
        hasRecognizedText, // recognised text that is not empty
    };

    // Both ends included.
    struct CreatedRange {
        Timestamp lowerBound;
        Timestamp upperBound;

        bool operator==(const CreatedRange&) const = default;
    };

    // A case that carries nothing: pinnedOnly, lockedOnly, editedOnly, excludeSensitive, hasRecognizedText.
    explicit SearchFilter(Case filterCase);
    static SearchFilter kinds(std::set<ContentKind> kinds) { return SearchFilter(Case::kinds, std::move(kinds)); }
    static SearchFilter facets(std::set<FacetKind> kinds) { return SearchFilter(Case::facets, std::move(kinds)); }
    static SearchFilter apps(std::set<std::string> bundleIDs) { return SearchFilter(Case::apps, std::move(bundleIDs)); }
    // The lower bound must not lie after the upper one.
    static SearchFilter created(Timestamp lowerBound, Timestamp upperBound);
    static SearchFilter pinboard(PinboardID pinboard) { return SearchFilter(Case::pinboard, pinboard); }
    static SearchFilter tag(TagID tag) { return SearchFilter(Case::tag, tag); }
    static SearchFilter sourceDomain(std::string domain) { return SearchFilter(Case::sourceDomain, std::move(domain)); }

    Case filterCase() const { return case_; }
    // Each accessor belongs to the case of its name; asking another case is a programming error.
    const std::set<ContentKind>& contentKinds() const;
    const std::set<FacetKind>& facetKinds() const;
    const std::set<std::string>& bundleIDs() const;
    const CreatedRange& createdRange() const;
    PinboardID pinboardID() const;
    TagID tagID() const;
    const std::string& domain() const;

    bool operator==(const SearchFilter&) const = default;

private:
    using Payload = std::variant<std::monostate, std::set<ContentKind>, std::set<FacetKind>, std::set<std::string>, CreatedRange,
                                 PinboardID, TagID, std::string>;

    // Builds the payload in place: moving a whole variant of sets trips the compiler's
    // uninitialised-value analysis.
    template <typename T> SearchFilter(Case filterCase, T payload) : case_(filterCase), payload_(std::in_place_type<T>, std::move(payload))
    {
    }
    template <typename T> const T& payload(Case expected) const;

    Case case_;
    Payload payload_;

    friend struct std::hash<SearchFilter>;
};

} // namespace tavlo

template <> struct std::hash<tavlo::SearchFilter> {
    std::size_t operator()(const tavlo::SearchFilter& filter) const noexcept;
};
