// The fixed predicates, combining predicates, and the builders that need no database read.
#include "TavloStorage/SearchPredicate.h"

#include "Platform/Text/UTF8.h"
#include "TavloStorage/ClipRows.h"
#include "TavloStorage/MembershipQuery.h"
#include "TavloStorage/NormalizedDomain.h"

#include <cassert>

namespace tavlo {

namespace {

// Builds boolean SQL fragments over the clip alias `c`, each travelling with its positional
// arguments and a flag for tests run clip by clip. The small builders make leaves, and joined()
// and negation() wrap them in parentheses, carrying arguments and flag along. Since arguments bind
// by position, a fragment and its list must grow in the same order. Fragments that a NULL column
// could make NULL are forced to 0, because NOT NULL is still NULL and a negated filter would then
// lose those clips.
SearchPredicate fixed(std::string sql, bool needsBoundedScan = false)
{
    return SearchPredicate{.sql = std::move(sql), .arguments = {}, .needsBoundedScan = needsBoundedScan};
}

// What LIKE reads as literal text under ESCAPE '\': the escape sign first, then its two wildcards.
std::string escapedForLike(std::string_view text)
{
    std::string escaped;
    escaped.reserve(text.size());
    for (char character : text) {
        // Going byte by byte is enough, since no byte of a multi-byte UTF-8 character equals one
        // of these three signs. For example, 50%_a becomes 50\%\_a.
        if (character == '\\' || character == '%' || character == '_')
            escaped.push_back('\\');
        escaped.push_back(character);
    }
    return escaped;
}

} // namespace

const SearchPredicate& SearchPredicate::matchAll()
{
    // The text must stay exactly "1": isMatchAll() compares it, and conjunction() drops inputs by
    // that test.
    static const SearchPredicate predicate = fixed("1");
    return predicate;
}

const SearchPredicate& SearchPredicate::matchNone()
{
    static const SearchPredicate predicate = fixed("0");
    return predicate;
}

const SearchPredicate& SearchPredicate::pinnedOnly()
{
    static const SearchPredicate predicate = fixed("c.is_pinned = 1");
    return predicate;
}

const SearchPredicate& SearchPredicate::pinnedList()
{
    // Only the subquery's text is taken over, with no arguments, so it must hold no "?".
    static const SearchPredicate predicate{
        .sql = "c.id IN (" + MembershipQuery::pinnedClips().sql + ")", .arguments = {}, .needsBoundedScan = false};
    return predicate;
}

const SearchPredicate& SearchPredicate::lockedOnly()
{
    static const SearchPredicate predicate = fixed("c.is_locked = 1");
    return predicate;
}

const SearchPredicate& SearchPredicate::editedOnly()
{
    static const SearchPredicate predicate = fixed("EXISTS (SELECT 1 FROM clip_original o WHERE o.clip_id = c.id)", true);
    return predicate;
}

const SearchPredicate& SearchPredicate::excludeSensitive()
{
    static const SearchPredicate predicate = fixed("c.sensitivity = 0");
    return predicate;
}

const SearchPredicate& SearchPredicate::hasRecognizedText()
{
    // A NULL text gives 0 here, not NULL, so the negation finds clips without recognised text.
    static const SearchPredicate predicate = fixed("(c.ocr_text IS NOT NULL AND c.ocr_text <> '')");
    return predicate;
}

SearchPredicate SearchPredicate::joined(const std::vector<SearchPredicate>& predicates, std::string_view separator)
{
    // An empty list would leave the SQL empty, which is no valid expression; conjunction() and
    // disjunction() answer that case before calling.
    SearchPredicate result;
    for (const SearchPredicate& predicate : predicates) {
        if (!result.sql.empty())
            result.sql.append(separator);
        // The parentheses keep an OR inside one input from being split by an AND around it.
        result.sql.append("(").append(predicate.sql).append(")");
        result.arguments.insert(result.arguments.end(), predicate.arguments.begin(), predicate.arguments.end());
        result.needsBoundedScan = result.needsBoundedScan || predicate.needsBoundedScan;
    }
    return result;
}

SearchPredicate SearchPredicate::conjunction(const std::vector<SearchPredicate>& predicates)
{
    std::vector<SearchPredicate> remaining;
    for (const SearchPredicate& predicate : predicates) {
        if (!predicate.isMatchAll())
            remaining.push_back(predicate);
    }
    // Reached for an empty list as well as for one holding nothing but "1" inputs.
    if (remaining.empty())
        return matchAll();
    if (remaining.size() == 1)
        return remaining.front();
    return joined(remaining, " AND ");
}

SearchPredicate SearchPredicate::disjunction(const std::vector<SearchPredicate>& predicates)
{
    if (predicates.empty())
        return matchNone();
    if (predicates.size() == 1)
        return predicates.front();
    // An input of "1" is kept here, unlike in conjunction(): it makes the whole OR true.
    return joined(predicates, " OR ");
}

SearchPredicate SearchPredicate::negation(const SearchPredicate& predicate)
{
    // The flag is kept because the inner test still runs for each clip.
    return SearchPredicate{
        .sql = "NOT (" + predicate.sql + ")", .arguments = predicate.arguments, .needsBoundedScan = predicate.needsBoundedScan};
}

SearchPredicate SearchPredicate::kindIn(const std::set<ContentKind>& kinds)
{
    if (kinds.empty())
        return matchAll();
    // Sorted by raw text, not by case, so the statement is the same however the set was built.
    std::set<std::string_view> texts;
    for (ContentKind kind : kinds)
        texts.insert(rawValue(kind));
    // Placeholders and arguments both come from `texts`, so their counts agree.
    SearchPredicate predicate{
        .sql = "c.kind IN (" + ClipRows::placeholders(texts.size()) + ")", .arguments = {}, .needsBoundedScan = false};
    for (std::string_view text : texts)
        predicate.arguments.emplace_back(std::string(text));
    return predicate;
}

SearchPredicate SearchPredicate::appIn(const std::set<std::string>& bundleIDs)
{
    if (bundleIDs.empty())
        return matchAll();
    // A clip without a source application finds no row and gives 0, so negating this keeps it.
    SearchPredicate predicate{.sql = "EXISTS (SELECT 1 FROM app AS fa WHERE fa.id = c.source_app_id AND fa.bundle_id IN ("
                                  + ClipRows::placeholders(bundleIDs.size()) + "))",
                              .arguments = {},
                              .needsBoundedScan = false};
    for (const std::string& bundleID : bundleIDs)
        predicate.arguments.emplace_back(bundleID);
    return predicate;
}

SearchPredicate SearchPredicate::containing(std::string_view column, std::string_view text)
{
    if (text.empty())
        return matchAll();
    // The column name becomes part of the statement, so it must come from code, never from typed
    // text.
    return SearchPredicate{.sql = "coalesce(" + std::string(column) + " LIKE '%' || ? || '%' ESCAPE '\\', 0)",
                           .arguments = {escapedForLike(text)},
                           .needsBoundedScan = false};
}

SearchPredicate SearchPredicate::sourceDomain(std::string_view typed)
{
    std::string domain = normalizedDomain(typed);
    if (domain.empty())
        return matchNone();
    // SQLite's substr counts code points.
    const auto suffixLength = static_cast<std::int64_t>(codePointCount(domain)) + 1;
    std::string suffix = "." + domain;
    return SearchPredicate{
        .sql = "coalesce(tavlo_host(c.source_url) = ? OR substr(tavlo_host(c.source_url), -?) = ?, 0)",
        .arguments = {std::move(domain), suffixLength, std::move(suffix)},
        .needsBoundedScan = false,
    };
}

SearchPredicate SearchPredicate::fullTextMatch(std::string match, SetForm form)
{
    assert(!match.empty());
    // The subquery does not mention `c`, so one result set serves every clip. Full-text rows are
    // tied to clips by recency_seq, not by the clip's id.
    if (form == SetForm::readOnce) {
        return SearchPredicate{
            .sql = "c.recency_seq IN (SELECT rowid FROM clip_search WHERE clip_search MATCH ?)",
            .arguments = {std::move(match)},
            .needsBoundedScan = false,
        };
    }
    // SetForm::inlineSmall lands here too, as the number of matches is not probed.
    return SearchPredicate{
        .sql = "EXISTS (SELECT 1 FROM clip_search WHERE clip_search MATCH ? AND clip_search.rowid = c.recency_seq)",
        .arguments = {std::move(match)},
        .needsBoundedScan = true,
    };
}

SearchPredicate SearchPredicate::fullTextExclusion(std::string exclusion, SetForm form)
{
    // Correlated, the exclusion stays marked for a bounded scan, since negation() copies the flag.
    return negation(fullTextMatch(std::move(exclusion), form));
}

} // namespace tavlo
