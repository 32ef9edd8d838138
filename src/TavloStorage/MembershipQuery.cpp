// The membership subqueries of search.
#include "TavloStorage/MembershipQuery.h"

#include "TavloStorage/ClipRows.h"
#include "TavloStorage/StoredUUID.h"

namespace tavlo {

MembershipQuery MembershipQuery::pinboardMembers(std::int64_t pinboardRowID)
{
    return MembershipQuery{
        .sql = "SELECT pc.clip_id FROM pinboard_clip AS pc WHERE pc.pinboard_id = ?",
        .column = "pc.clip_id",
        .arguments = {pinboardRowID},
    };
}

MembershipQuery MembershipQuery::tagMembers(const TagID& tag)
{
    return MembershipQuery{
        .sql = "SELECT ct.clip_id FROM clip_tag AS ct JOIN tag AS t ON t.id = ct.tag_id WHERE t.uuid = ? AND t.deleted_at IS NULL",
        .column = "ct.clip_id",
        .arguments = {StoredUUID::argument(tag.uuid())},
    };
}

MembershipQuery MembershipQuery::facetKinds(const std::set<FacetKind>& kinds)
{
    // The set is ordered by case, the statement by raw text: sort the texts themselves.
    std::set<std::string_view> texts;
    for (FacetKind kind : kinds)
        texts.insert(rawValue(kind));
    MembershipQuery query{.sql = "SELECT f.clip_id FROM facet AS f WHERE f.kind IN (" + ClipRows::placeholders(texts.size()) + ")",
                          .column = "f.clip_id",
                          .arguments = {}};
    for (std::string_view text : texts)
        query.arguments.emplace_back(std::string(text));
    return query;
}

const MembershipQuery& MembershipQuery::pinnedClips()
{
    // Named: without table statistics the planner weighs every partial index of live clips
    // alike, and it took the index of last uses, which reads every clip row to test the pin.
    static const MembershipQuery query{
        .sql = "SELECT p.id FROM clip AS p INDEXED BY clip_pinned WHERE p.is_pinned = 1 AND p.deleted_at IS NULL",
        .column = "p.id",
        .arguments = {},
    };
    return query;
}

} // namespace tavlo
