// A clip searcher over an in-memory list of pinboard members, paging in recency order the way the
// search repository does, and remembering every query it was asked.
#pragma once

#include "TavloDomain/ClipSearching.h"
#include "TavloDomain/StorageError.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

namespace tavlo::testing {

class FakeClipSearching final : public ClipSearching {
public:
    // Members newest first; the newest has the highest recency sequence number, the count.
    explicit FakeClipSearching(std::vector<ClipSummary> members) : members_(std::move(members)) { }

    // The search with this index (from 0) throws instead of answering.
    std::optional<std::size_t> failingSearch;

    const std::vector<SearchQuery>& queries() const { return queries_; }

    Task<SearchPage> search(SearchQuery query) override
    {
        std::size_t index = queries_.size();
        queries_.push_back(query);
        if (failingSearch == index)
            throw StorageError::corruptRecord("clip.id");
        auto count = static_cast<std::int64_t>(members_.size());
        // Member i has recency sequence count - i; a cursor asks for smaller ones only.
        std::int64_t first = query.cursor ? count - query.cursor->beforeRecencySeq + 1 : 0;
        std::int64_t end = std::min(count, first + query.limit);
        SearchPage page{{members_.begin() + first, members_.begin() + end}, std::nullopt, Duration::zero(), true};
        if (end < count)
            page.next = SearchCursor{count - end + 1};
        co_return page;
    }

    Task<FilterCounts> filterCounts(SearchScope) override { co_return FilterCounts{}; }
    Task<std::int64_t> countMatching(PinboardID) override { co_return static_cast<std::int64_t>(members_.size()); }

private:
    std::vector<ClipSummary> members_;
    std::vector<SearchQuery> queries_;
};

} // namespace tavlo::testing
