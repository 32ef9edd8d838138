// A clip search that serves the pages a test laid out per scope, in order: the first request of a
// scope gets its first page, a request with a next cursor the page that cursor points at. Pages
// carry a next cursor while more follow; a page laid out as none fails with
// StorageError.corruptRecord. A history query filtered to one pinboard, or to pinned clips, is
// served the pages of that pinboard's scope, or of the pinned scope. Counts answer what the test
// set, or fail likewise when set to none.
// It records every query it receives.
#pragma once

#include "Platform/Concurrency/Locked.h"
#include "TavloDomain/ClipSearching.h"

#include <optional>
#include <unordered_map>
#include <vector>

namespace tavlo::testing {

class FakePagedSearch final : public ClipSearching {
public:
    // The scope's clips as pages; none in place of a page makes that request fail.
    void setPages(const SearchScope& scope, std::vector<std::optional<std::vector<ClipSummary>>> pages);
    // The scope's clips in one page.
    void setClips(const SearchScope& scope, std::vector<ClipSummary> clips);
    // What countMatching answers for the pinboard; none fails.
    void setCount(const PinboardID& pinboard, std::optional<std::int64_t> count);
    // What countMatchingRule answers; an outer none fails.
    void setRuleCount(std::optional<std::optional<std::int64_t>> count);
    std::vector<SearchQuery> queries() const;

    Task<SearchPage> search(SearchQuery query) override;
    Task<FilterCounts> filterCounts(SearchScope scope) override;
    Task<std::int64_t> countMatching(PinboardID pinboard) override;
    Task<std::optional<std::int64_t>> countMatchingRule(SmartRule rule) override;

private:
    struct State {
        std::unordered_map<SearchScope, std::vector<std::optional<std::vector<ClipSummary>>>> pages;
        std::unordered_map<PinboardID, std::optional<std::int64_t>> counts;
        std::optional<std::optional<std::int64_t>> ruleCount;
        std::vector<SearchQuery> queries;
    };

    Locked<State> state_;
};

} // namespace tavlo::testing
