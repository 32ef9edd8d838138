// Restoring a package's snippets: matched by identifier under the main policy, then by keyword
// under the snippet policy, against the library's snippets and those restored before them.
#include "TavloArchive/ArchiveImporter.h"

#include "Platform/Concurrency/Cancellation.h"
#include "Platform/Concurrency/IgnoringFailure.h"
#include "Platform/Text/CaseMapping.h"
#include "TavloSupport/UUIDv7.h"

#include <algorithm>
#include <unordered_set>

namespace tavlo {

namespace {

// The snippet store keeps keywords unique ignoring case by full case folding; matching follows it.
std::string keywordKey(std::string_view keyword)
{
    return caseFolded(keyword);
}

// Keeps the order of the input and drops identifiers the map lacks. Two identifiers that lead to
// the same target yield it twice, as can happen when two archived tags were matched to one by
// name.
template <typename Identifier, typename Map> std::vector<Identifier> mapped(const std::vector<Identifier>& identifiers, const Map& map)
{
    std::vector<Identifier> result;
    for (const Identifier& identifier : identifiers) {
        if (auto found = map.find(identifier.uuid()); found != map.end())
            result.push_back(found->second);
    }
    return result;
}

} // namespace

// A plain conversion: pinboard and tag identifiers are still the archived ones, and
// restoreSnippets maps them afterwards. A list missing from the record becomes an empty one.
Snippet ArchiveImporter::makeSnippet(const SnippetRecord& record)
{
    std::vector<PinboardID> pinboards;
    for (const UUID& pinboard : record.pinboards.value_or(std::vector<UUID>()))
        pinboards.emplace_back(pinboard);
    std::vector<TagID> tags;
    for (const UUID& tag : record.tags.value_or(std::vector<UUID>()))
        tags.emplace_back(tag);
    return Snippet{SnippetID(record.id), record.title, record.body,          record.abbreviation, record.folder,   record.useCount,
                   record.modifiedAt,    std::nullopt, std::move(pinboards), std::move(tags),     record.sortOrder};
}

// Returns a copy, not a pointer, because restoreSnippets removes the clashing snippet from `known`
// while it still uses the result. A snippet without a keyword, or with an empty one, clashes with
// nothing.
std::optional<Snippet> ArchiveImporter::keywordConflict(const Snippet& snippet, const std::vector<Snippet>& known)
{
    if (!snippet.abbreviation || snippet.abbreviation->empty())
        return std::nullopt;
    const std::string key = keywordKey(*snippet.abbreviation);
    const auto clash = std::find_if(known.begin(), known.end(), [&](const Snippet& other) {
        // A snippet does not clash with the entry of its own identifier, so replacing a snippet
        // that keeps its keyword passes.
        return other.id != snippet.id && other.abbreviation && keywordKey(*other.abbreviation) == key;
    });
    if (clash == known.end())
        return std::nullopt;
    return *clash;
}

// Appends the first free number from 2 upwards and keeps the spelling of the keyword. With "sig"
// and "SIG-2" taken, "Sig" becomes "Sig-3", since the comparison uses folded keys. The loop ends
// because `taken` is finite.
std::string ArchiveImporter::uniqueAbbreviation(std::string_view keyword, const std::vector<Snippet>& known)
{
    std::unordered_set<std::string> taken;
    for (const Snippet& snippet : known) {
        if (snippet.abbreviation)
            taken.insert(keywordKey(*snippet.abbreviation));
    }
    for (std::int64_t number = 2;; ++number) {
        std::string candidate = std::string(keyword) + "-" + std::to_string(number);
        if (!taken.contains(keywordKey(candidate)))
            return candidate;
    }
}

// Each record handled adds to exactly one of skipped, failed or imported. The identifier is
// settled first and the keyword second, and `known` follows every successful save, so later
// records are checked against earlier ones.
Task<ImportReport> ArchiveImporter::restoreSnippets(std::vector<SnippetRecord> records, ConflictPolicy policy, ConflictPolicy snippetPolicy,
                                                    TagMap tags, PinboardMap pinboards) const
{
    ImportReport counts;
    // Returns before the store is asked for its snippets.
    if (records.empty())
        co_return counts;
    std::vector<Snippet> known = co_await snippets_->snippets();
    // Imported snippets follow the library's in file order, when the library orders its snippets.
    std::optional<double> highestOrder;
    // Stays empty when no snippet in the library has an order; the records then keep the order
    // they were archived with.
    for (const Snippet& snippet : known) {
        if (snippet.sortOrder)
            highestOrder = std::max(highestOrder.value_or(*snippet.sortOrder), *snippet.sortOrder);
    }
    std::int64_t position = 0;
    for (const SnippetRecord& record : records) {
        // Counts skipped and failed records too. With a highest order of 10 and the second of
        // three records skipped, the others get 11 and 13: a gap, but still in file order.
        ++position;
        // Stands ahead of the delete and the save of a record, not between them.
        co_await checkCancellation();
        Snippet candidate = makeSnippet(record);
        candidate.pinboards = mapped(candidate.pinboards, pinboards);
        candidate.tags = mapped(candidate.tags, tags);
        if (highestOrder)
            candidate.sortOrder = *highestOrder + static_cast<double>(position);

        // Captures `candidate` by reference, so after the identifier changes below the same test
        // looks for the new one.
        const auto sameIdentifier = [&candidate](const Snippet& snippet) { return snippet.id == candidate.id; };
        if (std::any_of(known.begin(), known.end(), sameIdentifier)) {
            if (policy == ConflictPolicy::skipExisting) {
                ++counts.skipped;
                continue;
            }
            // Under `replace` the identifier stays, and the save goes to the snippet that already
            // has it.
            if (policy == ConflictPolicy::duplicate)
                candidate.id = SnippetID(UUIDv7::make(time_->now()));
        }
        // A copy made by `duplicate` has a new identifier and so clashes with its own original if
        // both have the same keyword. With a snippet policy of `skipExisting` that copy is then
        // counted as skipped.
        if (const std::optional<Snippet> clash = keywordConflict(candidate, known)) {
            if (snippetPolicy == ConflictPolicy::skipExisting) {
                ++counts.skipped;
                continue;
            }
            if (snippetPolicy == ConflictPolicy::replace) {
                try {
                    co_await snippets_->deleteSnippet(clash->id);
                } catch (...) {
                    ignoringFailure("the save below then meets the keyword still taken, and counts as failed", std::current_exception());
                }
                std::erase_if(known, [&clash](const Snippet& snippet) { return snippet.id == clash->id; });
            } else {
                // The keyword can be read without a test, because keywordConflict reports a clash
                // only for a candidate that has one.
                candidate.abbreviation = uniqueAbbreviation(*candidate.abbreviation, known);
            }
        }
        try {
            co_await snippets_->saveSnippet(candidate);
        } catch (...) {
            ++counts.failed;
            continue;
        }
        // Removes the entry that was just replaced, so `known` holds the saved state once; a new
        // identifier removes nothing. It must run before the move, since the test reads
        // `candidate`.
        std::erase_if(known, sameIdentifier);
        known.push_back(std::move(candidate));
        ++counts.imported;
    }
    co_return counts;
}

} // namespace tavlo
