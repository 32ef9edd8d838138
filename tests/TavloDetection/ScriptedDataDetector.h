// A data detector that reports the results a test gives it, whatever the text, and counts how
// often it was asked.
#pragma once

#include "TavloDetection/DataDetector.h"

#include <atomic>
#include <vector>

namespace tavlo::testing {

class ScriptedDataDetector final : public DataDetector {
public:
    explicit ScriptedDataDetector(std::vector<Result> results = {}) : results_(std::move(results)) { }

    std::vector<Result> matches(std::string_view, Timestamp) const override
    {
        ++calls;
        return results_;
    }

    mutable std::atomic<int> calls = 0;

private:
    std::vector<Result> results_;
};

inline DataDetector::Result phoneResult(std::size_t location, std::size_t length, std::optional<std::string> number = std::nullopt)
{
    return {DataDetector::Result::Type::phoneNumber, location, length, std::nullopt, std::move(number)};
}

inline DataDetector::Result dateResult(std::size_t location, std::size_t length, std::int64_t instant)
{
    return {DataDetector::Result::Type::date, location, length, instant, std::nullopt};
}

inline DataDetector::Result addressResult(std::size_t location, std::size_t length)
{
    return {DataDetector::Result::Type::address, location, length, std::nullopt, std::nullopt};
}

} // namespace tavlo::testing
