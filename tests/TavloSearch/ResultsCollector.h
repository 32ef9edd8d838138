// A subscriber to search results for tests: the values a stream delivered, and their query texts.
#pragma once

#include "TavloDomain/SearchResults.h"
#include "TestSupport/StreamRecorder.h"

#include <string>
#include <vector>

namespace tavlo::testing {

class ResultsCollector : public StreamRecorder<SearchResults> {
public:
    using StreamRecorder::StreamRecorder;

    std::vector<std::string> texts() const
    {
        std::vector<std::string> texts;
        for (const SearchResults& results : values())
            texts.push_back(results.query.text);
        return texts;
    }
};

} // namespace tavlo::testing
