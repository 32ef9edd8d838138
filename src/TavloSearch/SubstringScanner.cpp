// Building the substring scanner, splitting query texts into needles, and scanning.
#include "TavloSearch/SubstringScanner.h"

#include "TavloSearch/QueryText.h"
#include "TavloSupport/SearchText.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <unordered_map>

namespace tavlo {

namespace {

using SharedSummary = std::shared_ptr<const ClipSummary>;

template <typename MakeEntry>
std::vector<SubstringScanner::Entry> takeEntries(const std::vector<SharedSummary>& summaries, MakeEntry makeEntry)
{
    std::vector<SubstringScanner::Entry> entries;
    // Reserves no more than the cap, however long the input is.
    entries.reserve(std::min(summaries.size(), SubstringScanner::maximumEntries));
    for (const SharedSummary& summary : summaries) {
        assert(summary);
        // Counts entries taken, not summaries read, so skipped clips use no room: if 1 of 5,001
        // summaries is sensitive, the other 5,000 all fit.
        if (entries.size() == SubstringScanner::maximumEntries)
            break;
        if (summary->sensitivity != Sensitivity::none)
            continue;
        entries.push_back(makeEntry(summary));
    }
    return entries;
}

SubstringScanner::Entry freshEntry(const SharedSummary& summary)
{
    return {summary, std::make_shared<const std::string>(SearchText::normalized(summary->previewText))};
}

bool contains(const std::string& haystack, const std::string& needle)
{
    // A byte search suffices because haystack and needle both went through SearchText::normalized.
    // Both must keep using the same normalisation or matches are lost.
    return ::memmem(haystack.data(), haystack.size(), needle.data(), needle.size()) != nullptr;
}

bool matchesNeedles(const std::string& normalized, const SubstringScanner::Needles& needles)
{
    // An empty needle would be found in every text: included it matches all, excluded it hides all.
    for (const std::string& needle : needles.included) {
        assert(!needle.empty());
        if (!contains(normalized, needle))
            return false;
    }
    for (const std::string& needle : needles.excluded) {
        assert(!needle.empty());
        if (contains(normalized, needle))
            return false;
    }
    return true;
}

} // namespace

SubstringScanner::SubstringScanner(const std::vector<SharedSummary>& summaries) : entries_(takeEntries(summaries, freshEntry))
{
}

SubstringScanner SubstringScanner::build(const std::vector<SharedSummary>& summaries, const SubstringScanner& previous)
{
    // Points into the entries of `previous`, which must stay unchanged until the new entries are
    // built. For a repeated id, emplace keeps the first entry.
    std::unordered_map<ClipID, const Entry*> previousByID;
    previousByID.reserve(previous.entries_.size());
    for (const Entry& entry : previous.entries_)
        previousByID.emplace(entry.summary->id, &entry);
    return SubstringScanner(takeEntries(summaries, [&previousByID](const SharedSummary& summary) {
        const auto cached = previousByID.find(summary->id);
        // The id alone is not enough, since a clip's preview can differ between summaries. On a
        // match the new summary is paired with the old normalised string, so its other fields are
        // up to date.
        if (cached != previousByID.end() && cached->second->summary->previewText == summary->previewText)
            return Entry{summary, cached->second->normalized};
        return freshEntry(summary);
    }));
}

// Walks the text once, collecting characters in `buffer` and flushing at each term's end. Before
// normalisation, `foo -bar "x y"` gives included `foo` and `x y`, and excluded `bar`.
SubstringScanner::Needles SubstringScanner::needles(std::string_view text)
{
    Needles result;
    std::string buffer;
    bool insideQuotes = false;
    bool excluding = false;
    auto flush = [&] {
        std::string needle = SearchText::normalized(buffer);
        // Text that normalises to nothing is dropped here, which keeps the rule that needles are
        // never empty.
        if (!needle.empty())
            (excluding ? result.excluded : result.included).push_back(std::move(needle));
        buffer.clear();
    };
    for (std::string_view character : QueryText::characters(text)) {
        if (character == "\"") {
            // A quote right after a lone "-" opens an excluded phrase.
            if (insideQuotes || !buffer.empty()) {
                // Ends the phrase, or the word the quote touches: `ab"cd e"` gives `ab` and `cd
                // e`. For `-"x y"` the buffer is empty at the opening quote, so the exclusion
                // carries into the phrase.
                flush();
                excluding = false;
            }
            insideQuotes = !insideQuotes;
        } else if (!insideQuotes && QueryText::isWhiteSpace(character)) {
            flush();
            excluding = false;
        } else if (!insideQuotes && character == "-" && buffer.empty() && !excluding) {
            // Only a hyphen at the start of a term excludes. In `well-known` the buffer is not
            // empty, so the hyphen stays in the needle; in `--a` the second one does, giving an
            // excluded `-a`.
            excluding = true;
        } else {
            buffer.append(character);
        }
    }
    // Takes the last term, which no space or quote has ended. A phrase missing its closing quote
    // is kept as well.
    flush();
    return result;
}

std::vector<ClipSummary> SubstringScanner::scan(const Needles& needles, std::int64_t limit) const
{
    return scan(needles, limit, {}, [](const ClipSummary&) { return true; });
}

std::vector<ClipSummary> SubstringScanner::scan(const Needles& needles, std::int64_t limit, const std::unordered_set<ClipID>& skipping,
                                                const std::function<bool(const ClipSummary&)>& where) const
{
    std::vector<ClipSummary> found;
    if (limit <= 0 || needles.included.empty())
        return found;
    for (const Entry& entry : entries_) {
        // The byte tests are the cheap ones, so they run first.
        if (!matchesNeedles(*entry.normalized, needles) || skipping.contains(entry.summary->id) || !where(*entry.summary))
            continue;
        found.push_back(*entry.summary);
        // Equality is enough, as the limit is at least 1 here and the list grows by one at a time.
        if (static_cast<std::int64_t>(found.size()) == limit)
            break;
    }
    return found;
}

std::vector<ClipSummary> SubstringScanner::matches(std::string_view text, std::int64_t limit) const
{
    return scan(needles(text), limit);
}

} // namespace tavlo
