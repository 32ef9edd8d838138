// A subquery that lists clip row ids, for testing whether a clip belongs to a set: the members of
// a pinboard, the clips of a tag or of some facet kinds, the pinned clips.
//
// SearchPredicate::membership tests it either inline ("c.id IN (sql)") or correlated
// ("EXISTS (sql AND column = c.id)"), which is why `sql` ends with its WHERE clause.
#pragma once

#include "Platform/Database/DatabaseValue.h"
#include "TavloDomain/FacetKind.h"
#include "TavloDomain/TagID.h"

#include <cstdint>
#include <set>
#include <string>

namespace tavlo {

struct MembershipQuery {
    std::string sql; // a SELECT of one column of clip row ids, ending with its WHERE clause
    std::string column; // that column, qualified, to correlate it with c.id
    StatementArguments arguments; // one per "?" of `sql`

    // The clips on the manual pinboard with this row id.
    static MembershipQuery pinboardMembers(std::int64_t pinboardRowID);
    // The clips that carry the tag, while the tag is live.
    static MembershipQuery tagMembers(const TagID& tag);
    // The clips with a facet of one of the kinds.
    static MembershipQuery facetKinds(const std::set<FacetKind>& kinds);
    // Every live pinned clip; built once and shared.
    static const MembershipQuery& pinnedClips();
};

} // namespace tavlo
