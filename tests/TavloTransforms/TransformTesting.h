// Running transforms in tests: an engine with fixed settings, and tables of steps with the text or
// the error each must give.
#pragma once

#include "TavloDomain/TransformError.h"
#include "TavloTransforms/LinkCleaningRules.h"
#include "TavloTransforms/TransformEngine.h"

#include <gtest/gtest.h>

#include <ostream>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace tavlo {

inline void PrintTo(const TransformError& error, std::ostream* output)
{
    static constexpr const char* cases[] = {"notApplicable", "invalidInput", "unknown"};
    *output << cases[static_cast<int>(error.errorCase())] << "(\"" << error.text() << "\")";
}

namespace testing {

// The engine the application builds, with no locale and an explicit zone.
inline TransformEngine engineIn(std::string timeZone = "UTC")
{
    return TransformEngine(LinkCleaningRules::bundled(), std::nullopt, std::move(timeZone));
}

// The text a chain gives, or the error it throws.
using TransformResult = std::variant<std::string, TransformError>;

inline TransformResult applying(const TransformEngine& engine, const std::vector<std::string>& steps, const std::string& text)
{
    std::vector<TransformID> identifiers;
    for (const std::string& step : steps)
        identifiers.push_back(TransformID{step});
    try {
        return engine.applyTransform(identifiers, text);
    } catch (const TransformError& error) {
        return error;
    }
}

struct TransformCase {
    std::string step;
    std::string input;
    TransformResult expected;
};

inline void expectTransforms(std::span<const TransformCase> cases, const TransformEngine& engine = engineIn())
{
    for (const TransformCase& testCase : cases) {
        SCOPED_TRACE(testCase.step + " of \"" + testCase.input + "\"");
        EXPECT_EQ(applying(engine, {testCase.step}, testCase.input), testCase.expected);
    }
}

} // namespace testing
} // namespace tavlo
