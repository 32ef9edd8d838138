// The panel model's search loop: choosing the result source for the typed query, asking the search
// session through its link (PanelSearchLink.h), applying what it publishes, and paging the search
// and warm lists.
#include "TavloAppCore/PanelModel.h"

#include "Platform/Concurrency/Cancellation.h"
#include "Platform/Concurrency/ThreadPool.h"
#include "Platform/Text/CaseMapping.h"
#include "Platform/Text/Characters.h"
#include "Platform/Text/Trimming.h"
#include "TavloAppCore/HandledFailureLog.h"
#include "TavloAppCore/PanelSearchLink.h"
#include "TavloAppCore/SnippetMatching.h"
#include "TavloSnippets/SnippetKeyword.h"
#include "TavloAppCore/SnippetsModel.h"
#include "TavloDomain/ClipStore.h"
#include "TavloDomain/SearchSessionProtocol.h"
#include "TavloSettings/Preferences.h"
#include "TavloSupport/SearchText.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <span>
#include <unordered_set>
#include <utility>

namespace tavlo {

std::optional<std::string> PanelModel::snippetQuery(const std::string& freeText) const
{
    if (currentPanelScope().scopeCase() == PanelScope::Case::snippets)
        return std::string(trimmed(freeText, isSpaceOrTab));
    const std::string text = queryText.get();
    const std::string_view typed = trimmed(text, isSpaceOrTab);
    if (SnippetKeyword::startsWithPrefix(typed, keywordPrefix()))
        return std::string(typed);
    // The prefixes are compared in lower case the same for every locale, and dropped by characters:
    // "parça:" is six characters but seven bytes.
    const std::string lower = lowercased(typed);
    static constexpr std::array<std::string_view, 2> prefixes{"snippet:", "parça:"};
    for (std::string_view prefix : prefixes) {
        if (lower.starts_with(prefix))
            return std::string(typed.substr(characterPrefix(typed, characterCount(prefix)).size()));
    }
    return std::nullopt;
}

void PanelModel::requery()
{
    if (isBatchingQuery_)
        return;
    if (previewData) {
        searchPreviewData();
        return;
    }
    const SearchScope currentScope = scope.get();
    const std::string text = queryText.get();
    if (AskedQuery asked{text, currentScope, currentPanelScope()}; asked != askedQuery_) {
        askedQuery_ = std::move(asked);
        ++queryRevision_;
    }
    const ParsedQuery parsed = services_.parser.parse(text, currentScope);
    tokens.set(parsed.tokens);
    bestMatch.set(std::nullopt);
    pinnedSectionRange.set(std::nullopt);
    // Only a search's own results say they looked at recent clips alone; the recent list and the
    // snippets never do, whatever the last one-character search said.
    isLimitedToRecent.set(false);

    if (auto snippetText = snippetQuery(parsed.query.text)) {
        source_ = ResultSource::snippets;
        isSearching.set(false);
        results.set({});
        std::vector<Snippet> matches;
        for (Snippet& snippet : snippetMatches(*snippetText)) {
            if (snippetPassesFilters(snippet, parsed.query.filters))
                matches.push_back(std::move(snippet));
        }
        snippetResults.set(std::move(matches));
        isComplete.set(true);
        answeredRevision_ = queryRevision_;
        focusBestMatchOrFirst();
        return;
    }

    snippetResults.set({});
    if (!parsed.query.text.empty() || !parsed.query.filters.empty() || currentPanelScope().scopeCase() != PanelScope::Case::history) {
        source_ = ResultSource::search;
        isSearching.set(true);
        SearchQuery query = parsed.query;
        if (currentScope.scopeCase() == SearchScope::Case::pinned)
            query.scopeSort = pinnedSort();
        searchedText_ = query.text;
        if (search_)
            search_->ask(std::move(query));
        return;
    }

    source_ = ResultSource::warm;
    answeredRevision_ = queryRevision_;
    isSearching.set(false);
    showWarmResults();
    focusBestMatchOrFirst();
}

void PanelModel::showWarmResults()
{
    auto merged = mergePinnedSection(visibleWarm(), pinnedSectionClips(), pinnedPlacement());
    results.set(std::move(merged.items));
    pinnedSectionRange.set(merged.pinnedRange);
    isComplete.set(warmIsComplete_);
    isSearching.set(false);
}

std::string PanelModel::keywordPrefix() const
{
    return preferences_ ? preferences_->snippetKeywordPrefix.get() : std::string(SnippetKeyword::defaultPrefix);
}

std::vector<Snippet> PanelModel::liveSnippets() const
{
    const std::shared_ptr<SnippetsModel> model = snippetsModel.lock();
    return model ? model->snippets.get() : std::vector<Snippet>{};
}

std::vector<Snippet> PanelModel::snippetMatches(const std::string& text)
{
    const bool picksBestMatch = !preferences_ || preferences_->showBestMatch.get();
    SnippetMatches matches = matchSnippets(liveSnippets(), text, picksBestMatch, keywordPrefix());
    if (matches.bestMatch)
        bestMatch.set(BestMatch{*matches.bestMatch});
    return std::move(matches.snippets);
}

bool PanelModel::snippetPassesFilters(const Snippet& snippet, const std::vector<SearchFilter>& filters) const
{
    if (currentPanelScope().scopeCase() != PanelScope::Case::snippets)
        return true;
    return std::ranges::all_of(filters, [&](const SearchFilter& filter) {
        switch (filter.filterCase()) {
        case SearchFilter::Case::tag:
            return std::ranges::find(snippet.tags, filter.tagID()) != snippet.tags.end();
        case SearchFilter::Case::pinboard:
            return std::ranges::find(snippet.pinboards, filter.pinboardID()) != snippet.pinboards.end();
        default:
            return true;
        }
    });
}

void PanelModel::applySearchResults(const SearchResults& set)
{
    if (source_ != ResultSource::search)
        return;
    // A result set of an older query (another scope, or a text since changed) is dropped whole.
    const SearchScope currentScope = scope.get();
    if (set.query.scope != currentScope)
        return;
    if (set.query.text != searchedText_)
        return;

    std::vector<ClipSummary> rows;
    rows.reserve(set.items.size());
    for (const ClipSummary& item : set.items) {
        if (item.sensitivity != Sensitivity::oneTimeCode && !hiddenIDs_.contains(item.id))
            rows.push_back(item);
    }

    std::optional<BestMatch> best;
    const std::string query = SearchText::normalized(searchedText_);
    const bool picksBestMatch = !preferences_ || preferences_->showBestMatch.get();
    std::optional<Snippet> bestSnippet;
    if (picksBestMatch && !query.empty()) {
        const auto titled =
            std::ranges::find_if(rows, [&](const ClipSummary& row) { return SearchText::normalized(row.title.value_or("")) == query; });
        if (titled != rows.end()) {
            std::rotate(rows.begin(), titled, titled + 1);
            best = BestMatch{rows.front().id};
        } else {
            const std::vector<Snippet> snippets = liveSnippets();
            const auto snippet = std::ranges::find_if(snippets, [&, prefix = keywordPrefix()](const Snippet& candidate) {
                return isExactSnippetMatch(candidate, query, prefix);
            });
            if (snippet != snippets.end()) {
                best = BestMatch{snippet->id};
                bestSnippet = *snippet;
            }
        }
    }
    bestMatch.set(best);
    snippetResults.set(bestSnippet ? std::vector<Snippet>{*bestSnippet} : std::vector<Snippet>{});

    const auto currentFocus = focused.get();
    const bool keepsFocus = currentFocus && !best && std::ranges::find(rows, *currentFocus, &ClipSummary::id) != rows.end();
    answeredRevision_ = queryRevision_;
    results.set(std::move(rows));
    isComplete.set(set.isComplete);
    isLimitedToRecent.set(set.isLimitedToRecent);
    isSearching.set(false);
    isLoadingMore_ = false;
    lastSearchDuration.set(set.elapsed);
    if (!keepsFocus)
        focusBestMatchOrFirst();
}

void PanelModel::loadMoreIfNeeded()
{
    const auto last = results.read(
        [](const std::vector<ClipSummary>& rows) { return rows.empty() ? std::nullopt : std::optional<ClipID>(rows.back().id); });
    if (last)
        loadMore(*last);
}

void PanelModel::loadMore(ClipID row)
{
    // Every row the list builds asks, and only one among the last rows can bring a page: the row is
    // looked for among them alone, never by walking the results before them (each row built near
    // the end of a long list walked them all).
    const std::optional<std::size_t> index = results.read([&](const std::vector<ClipSummary>& rows) -> std::optional<std::size_t> {
        const std::size_t tail = std::min(rows.size(), pagingThreshold);
        const auto found = std::ranges::find(rows.end() - static_cast<std::ptrdiff_t>(tail), rows.end(), row, &ClipSummary::id);
        if (found == rows.end())
            return std::nullopt;
        return static_cast<std::size_t>(found - rows.begin());
    });
    if (!index)
        return;
    const std::size_t count = results.read([](const std::vector<ClipSummary>& rows) { return rows.size(); });
    if (*index + pagingThreshold < count || isLoadingMore_)
        return;
    switch (source_) {
    case ResultSource::search:
        if (isComplete.get() || !search_)
            return;
        isLoadingMore_ = true;
        search_->loadMore();
        return;
    case ResultSource::warm:
        if (warmIsComplete_)
            return;
        isLoadingMore_ = true;
        spawnDetached(main_, loadMoreWarmPage(weak_from_this(), services_.clips, static_cast<std::int64_t>(count) + pageGrowth));
        return;
    case ResultSource::snippets:
        return;
    }
}

Task<void> PanelModel::loadMoreWarmPage(std::weak_ptr<PanelModel> weak, std::shared_ptr<ClipStore> clips, std::int64_t limit)
{
    std::vector<ClipSummary> page;
    try {
        page = co_await clips->recentSummaries(limit);
    } catch (...) {
        // An unreadable page counts as empty: the warm list is then complete and paging stops.
        logHandledFailure(Log::Category::app, "Loading a further page of recent clips failed; paging stops");
    }
    if (auto self = weak.lock())
        self->applyWarmPage(page, limit);
    // The page repeats every shown row.
    destroyOnSharedPool(std::move(page));
}

namespace {

// The rows of `page` that `shown` lacks, in the page's order. A page mostly lists the shown rows
// first, in their order: then only the rows after them can be new, and those few are looked for
// among the shown rows, where putting every shown row in a set took a page of 10,000 rows a
// millisecond. A page in another order (a clip copied meanwhile heads it) is matched against a set
// of all shown rows.
std::vector<const ClipSummary*> unshownRows(const std::vector<ClipSummary>& shown, const std::vector<ClipSummary>& page)
{
    const bool repeatsShown = page.size() >= shown.size()
        && std::equal(shown.begin(), shown.end(), page.begin(),
                      [](const ClipSummary& row, const ClipSummary& paged) { return row.id == paged.id; });
    std::vector<const ClipSummary*> rows;
    if (!repeatsShown) {
        std::unordered_set<ClipID> shownIDs;
        shownIDs.reserve(shown.size());
        for (const ClipSummary& row : shown)
            shownIDs.insert(row.id);
        for (const ClipSummary& clip : page)
            if (!shownIDs.contains(clip.id))
                rows.push_back(&clip);
        return rows;
    }
    const auto fresh = std::span(page).subspan(shown.size());
    std::unordered_set<ClipID> freshIDs;
    for (const ClipSummary& clip : fresh)
        freshIDs.insert(clip.id);
    std::unordered_set<ClipID> alreadyShown;
    for (const ClipSummary& row : shown)
        if (freshIDs.contains(row.id))
            alreadyShown.insert(row.id);
    for (const ClipSummary& clip : fresh)
        if (!alreadyShown.contains(clip.id))
            rows.push_back(&clip);
    return rows;
}

} // namespace

void PanelModel::applyWarmPage(const std::vector<ClipSummary>& page, std::int64_t limit)
{
    isLoadingMore_ = false;
    if (source_ != ResultSource::warm)
        return;
    std::vector<ClipSummary> added;
    results.read([&](const std::vector<ClipSummary>& current) {
        for (const ClipSummary* clip : unshownRows(current, page)) {
            if (!hiddenIDs_.contains(clip->id) && clip->sensitivity != Sensitivity::oneTimeCode)
                added.push_back(*clip);
        }
    });
    if (!pinnedSectionRange.get()) {
        // Views hear of every page, even one that added nothing.
        appendResults(std::move(added));
    } else {
        std::vector<ClipSummary> rows = results.get();
        std::unordered_set<ClipID> pinnedIDs;
        for (const ClipSummary& clip : pinnedSectionClips_)
            pinnedIDs.insert(clip.id);
        std::erase_if(rows, [&](const ClipSummary& row) { return pinnedIDs.contains(row.id); });
        rows.insert(rows.end(), added.begin(), added.end());
        auto merged = mergePinnedSection(std::move(rows), pinnedSectionClips(), pinnedPlacement());
        results.set(std::move(merged.items));
        pinnedSectionRange.set(merged.pinnedRange);
    }
    warmIsComplete_ = static_cast<std::int64_t>(page.size()) < limit;
    isComplete.set(warmIsComplete_);
}

// The shown rows are grown where they lie: a page costs the rows it adds, not a copy of all shown.
// A run of appends with no other write between them is remembered, so that what was built from
// the rows before it can be extended rather than compared row by row.
void PanelModel::appendResults(std::vector<ClipSummary> rows)
{
    const std::uint64_t before = results.revision();
    if (before != resultsGrowth_.through)
        resultsGrowth_.since = before;
    results.editNotifying([&](std::vector<ClipSummary>& shown) {
        shown.insert(shown.end(), std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
    });
    resultsGrowth_.through = results.revision();
}

bool PanelModel::resultsOnlyGrewSince(std::uint64_t revision) const
{
    const std::uint64_t current = results.revision();
    return revision == current || (current == resultsGrowth_.through && revision >= resultsGrowth_.since);
}

std::optional<std::size_t> PanelModel::indexOfResult(const ClipID& clip) const
{
    return results.read([&](const std::vector<ClipSummary>& rows) -> std::optional<std::size_t> {
        const auto found = std::ranges::find(rows, clip, &ClipSummary::id);
        if (found == rows.end())
            return std::nullopt;
        return static_cast<std::size_t>(found - rows.begin());
    });
}

} // namespace tavlo
