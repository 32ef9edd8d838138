// A search session that records every search it is asked for and publishes only what the test
// hands it. While its gate is closed, each search waits there until the test lets it through, as a
// first page that takes a while would. Use on one executor.
#pragma once

#include "Platform/Concurrency/Broadcaster.h"
#include "TavloDomain/SearchSessionProtocol.h"
#include "TestSupport/Gate.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace tavlo::testing {

class FakeSearchSession final : public SearchSessionProtocol {
public:
    // A text search is recorded as the query of its text alone: no filters, no sort.
    struct Call {
        std::string text;
        SearchScope scope;
        std::optional<PinboardSort> scopeSort;
        SearchQuery query;
    };

    FakeSearchSession() : results_(StreamBuffering::newest(1)) { }

    Gate gate;

    const std::vector<Call>& calls() const { return calls_; }
    std::size_t loadMoreCount() const { return loadMoreCount_; }
    std::size_t primeCount() const { return primeCount_; }
    // The clips of the last primeScanner call, in order.
    const std::vector<ClipID>& lastPrimed() const { return lastPrimed_; }
    void publish(const SearchResults& results) const { results_.publish(results); }

    Task<void> search(std::string text, std::vector<SearchFilter> filters, SearchScope scope) override;
    Task<void> searchQuery(SearchQuery query) override;
    Task<void> loadMore() override;
    AsyncStream<SearchResults> results() override { return results_.subscribe(); }
    Task<void> primeScanner(std::vector<std::shared_ptr<const ClipSummary>> summaries) override;

private:
    std::vector<Call> calls_;
    std::size_t loadMoreCount_ = 0;
    std::size_t primeCount_ = 0;
    std::vector<ClipID> lastPrimed_;
    Broadcaster<SearchResults> results_;
};

} // namespace tavlo::testing
