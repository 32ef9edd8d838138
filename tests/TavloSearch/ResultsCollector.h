// A subscriber for tests: reads a results stream on an executor and keeps every value it receives,
// until the stream ends or the collector is dropped.
#pragma once

#include "Platform/Concurrency/AsyncStream.h"
#include "Platform/Concurrency/Spawn.h"
#include "TavloDomain/SearchResults.h"

#include <memory>
#include <string>
#include <vector>

namespace tavlo::testing {

class ResultsCollector {
public:
    ResultsCollector(Executor& executor, AsyncStream<SearchResults> stream)
        : received_(std::make_shared<Received>()), reading_(spawn(executor, read(std::move(stream), received_)))
    {
    }

    const std::vector<SearchResults>& values() const { return received_->values; }
    const SearchResults& last() const { return received_->values.back(); }
    bool hasEnded() const { return received_->ended; }
    std::vector<std::string> texts() const
    {
        std::vector<std::string> texts;
        for (const SearchResults& results : received_->values)
            texts.push_back(results.query.text);
        return texts;
    }

private:
    struct Received {
        std::vector<SearchResults> values;
        bool ended = false;
    };

    static Task<void> read(AsyncStream<SearchResults> stream, std::shared_ptr<Received> received)
    {
        while (auto value = co_await stream.next())
            received->values.push_back(std::move(*value));
        received->ended = true;
    }

    std::shared_ptr<Received> received_;
    TaskHandle reading_;
};

} // namespace tavlo::testing
