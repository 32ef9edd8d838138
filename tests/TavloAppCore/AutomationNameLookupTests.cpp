/*
 * Checks that a requested name resolves to a candidate's index only when exactly one candidate
 * matches, ignoring case, accents and whitespace around the request.
 */
#include "TavloAppCore/AutomationNameLookup.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

TEST(AutomationNameLookupTests, FindsOnlyASingleFoldedMatch)
{
    struct Case {
        const char* name;
        std::vector<std::string_view> candidates;
        // Index into candidates: the first row expects 1, the second entry.
        std::optional<std::size_t> found;
    };
    const Case cases[] = {
        {" \t Crème Brûlée\n", {"Work", "CRÈME brulee"}, 1},
        {"work", {"Work", "WORK"}, std::nullopt}, // ambiguous
        {"Home", {"Work", "Recipes"}, std::nullopt}, // no match
        {"Work", {" Work"}, std::nullopt}, // candidates are compared as named
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        EXPECT_EQ(AutomationNameLookup::resolve(each.name, each.candidates), each.found);
    }
}

} // namespace
} // namespace tavlo
