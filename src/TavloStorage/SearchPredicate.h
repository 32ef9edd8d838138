// The structured side of a search as SQL: the filters of a query, the rule tree of a smart
// pinboard and the fixed conditions of a scope, each a boolean fragment over the clip table
// aliased `c`, with its positional arguments.
//
// Every value the user chose travels as an argument: the fragment text is assembled from fixed
// pieces and "?" only, and sets are sorted first, so equal inputs give identical statements. The
// flag `needsBoundedScan` marks a fragment with a test the database evaluates clip by clip (a
// full-text or membership EXISTS, the edited test); the search repository then walks a bounded
// window of recent clips instead of running the page over the whole history. Counts, which test
// every live clip, build with SetForm::readOnce and read each such set once instead.
//
//     forFilters([kinds {text, link}, lockedOnly])  gives  (c.kind IN (?, ?)) AND (c.is_locked = 1)
//                                                          with "link", "text"
//
// The builders that read the library (a pinboard's row and rule, the size of a membership) take
// the connection of the caller's read and pass its errors on unchanged; they never write. The
// implementation is split by concern: the fixed predicates, combining and the small builders in
// SearchPredicate.cpp; filters, rules and pinboards in SearchPredicateRules.cpp.
#pragma once

#include "Platform/Database/DatabaseValue.h"
#include "TavloDomain/ContentKind.h"
#include "TavloDomain/PinboardID.h"
#include "TavloDomain/SearchFilter.h"
#include "TavloDomain/SmartRule.h"
#include "TavloStorage/MembershipQuery.h"
#include "TavloStorage/PinboardLookup.h"
#include "TavloSupport/Timestamp.h"

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace tavlo {

class Connection;

struct SearchPredicate {
    // Pinboards already expanded through pinboard rules on the way to the current rule node.
    using VisitedPinboards = std::unordered_set<PinboardID>;

    // A membership subquery of at most this many rows is tested inline ("c.id IN (...)").
    static constexpr std::int64_t inlineSetLimit = 2000;

    // How a test against a set of clips held elsewhere (full-text matches, pinboard or tag
    // members, facets) is written. A page stops once it has its rows, so it tests clip by clip;
    // a count tests every live clip, where testing clip by clip would run the set's query a
    // million times, so it reads each set once.
    enum class SetForm {
        correlated, // "EXISTS (... = c.id)" for each clip tested: needs a bounded scan
        inlineSmall, // as correlated, but a membership of at most inlineSetLimit rows is read once
        readOnce, // "c.id IN (set)" whatever the set's size, for a statement over every live clip
    };

    std::string sql; // a boolean expression over `c`, safe to wrap in parentheses
    StatementArguments arguments; // one per "?" of `sql`, in order
    bool needsBoundedScan = false;

    // The fixed predicates, built once and shared.
    static const SearchPredicate& matchAll(); // "1"
    static const SearchPredicate& matchNone(); // "0"
    static const SearchPredicate& pinnedOnly();
    // The pinned scope's test: the pinned list read once from its own index. pinnedOnly() over
    // every live clip reads the whole clip table, through whichever index of live clips the
    // planner takes.
    static const SearchPredicate& pinnedList();
    static const SearchPredicate& lockedOnly();
    static const SearchPredicate& editedOnly(); // needs a bounded scan
    static const SearchPredicate& excludeSensitive();
    static const SearchPredicate& hasRecognizedText();

    // Whether the text is exactly "1", which callers leave out of their statements.
    bool isMatchAll() const { return sql == "1"; }

    // Each predicate in parentheses, joined by the separator (" AND " or " OR "); the arguments
    // in the same order; bounded when any input is.
    static SearchPredicate joined(const std::vector<SearchPredicate>& predicates, std::string_view separator);
    // AND without the "1" inputs: none left gives "1", one is returned as it is.
    static SearchPredicate conjunction(const std::vector<SearchPredicate>& predicates);
    // OR of all inputs: none gives "0", one is returned as it is.
    static SearchPredicate disjunction(const std::vector<SearchPredicate>& predicates);
    static SearchPredicate negation(const SearchPredicate& predicate);

    // The content kind is in the set; an empty set gives "1".
    static SearchPredicate kindIn(const std::set<ContentKind>& kinds);
    // The source application's bundle identifier is in the set; an empty set gives "1".
    static SearchPredicate appIn(const std::set<std::string>& bundleIDs);
    // The column contains the text as typed (LIKE, with its wildcards escaped); NULL does not
    // contain anything; an empty text gives "1".
    static SearchPredicate containing(std::string_view column, std::string_view text);
    // The host of the source URL is the typed domain or one of its subdomains; a text that
    // normalises to nothing gives "0".
    static SearchPredicate sourceDomain(std::string_view typed);
    // The clip's full-text row matches the FTS5 expression (FullTextQuery.match); bounded unless
    // read once.
    static SearchPredicate fullTextMatch(std::string match, SetForm form);
    // The clip's full-text row does not match the expression (FullTextQuery.exclusion); bounded
    // unless read once.
    static SearchPredicate fullTextExclusion(std::string exclusion, SetForm form);

    // The whole list: pinboard filters ORed among themselves, tag filters likewise, everything else
    // ANDed with those two groups, in list order. An empty list gives "1".
    static SearchPredicate forFilters(Connection& connection, const std::vector<SearchFilter>& filters, Timestamp now, SetForm sets,
                                      const VisitedPinboards& visitedPinboards);
    static SearchPredicate forFilter(Connection& connection, const SearchFilter& filter, Timestamp now, SetForm sets,
                                     const VisitedPinboards& visitedPinboards);
    // One rule node and its children. A pinboard already on the path gives "0", so a smart
    // pinboard that names itself, directly or through others, ends instead of looping.
    static SearchPredicate forRule(Connection& connection, const SmartRule& rule, Timestamp now, SetForm sets,
                                   const VisitedPinboards& visitedPinboards);
    // The live pinboard of the identifier: manual with its row id, smart with its rule (a rule that
    // does not decode is logged and reads as a rule that matches nothing), or not found.
    static PinboardLookup lookupPinboard(Connection& connection, const PinboardID& pinboard);
    // "c.id IN (subquery)" when read once, or inline small and the subquery has at most
    // `inlineSetLimit` rows (probed, counting no further than one past the limit); otherwise the
    // correlated EXISTS form, which needs a bounded scan.
    static SearchPredicate membership(Connection& connection, const MembershipQuery& query, SetForm form);
};

} // namespace tavlo
