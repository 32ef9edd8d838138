// Positions between neighbours in double precision, and when there is no room left.
#include "TavloStorage/InsertionSortPositions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace tavlo {
namespace {

using Positions = std::optional<std::vector<double>>;

TEST(InsertionSortPositions, PositionsFitStrictlyBetweenTheNeighboursOrAreAbsent)
{
    const double infinity = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double justAboveOne = std::nextafter(1.0, 2.0);
    const double twoAboveOne = std::nextafter(justAboveOne, 2.0);
    const double twoToThe53 = 9007199254740992.0;
    struct Case {
        const char* name;
        std::int64_t count;
        std::optional<double> lower, upper;
        Positions expected;
    };
    const Case cases[] = {
        {"no positions wanted", 0, 1.0, 2.0, std::vector<double>{}},
        {"a negative count", -3, std::nullopt, std::nullopt, std::vector<double>{}},
        {"an empty list", 3, std::nullopt, std::nullopt, std::vector<double>{1.0, 2.0, 3.0}},
        {"one between", 1, 1.0, 2.0, std::vector<double>{1.5}},
        {"three between", 3, 1.0, 2.0, std::vector<double>{1.25, 1.5, 1.75}},
        {"before the first member", 2, std::nullopt, 1.0, std::vector<double>{-1.0, 0.0}},
        {"after the last member", 2, 3.0, std::nullopt, std::vector<double>{4.0, 5.0}},
        {"equal neighbours", 1, 2.0, 2.0, std::nullopt},
        {"adjacent doubles", 1, 1.0, justAboveOne, std::nullopt},
        {"one double between", 1, 1.0, twoAboveOne, std::vector<double>{justAboveOne}},
        {"two wanted where one double fits", 2, 1.0, twoAboveOne, std::nullopt},
        {"adding one changes nothing", 1, twoToThe53, std::nullopt, std::nullopt},
        {"subtracting one is exact", 1, std::nullopt, twoToThe53, std::vector<double>{twoToThe53 - 1}},
        {"an infinite neighbour", 1, std::nullopt, infinity, std::nullopt},
        {"a negative infinite neighbour", 1, -infinity, 1.0, std::nullopt},
        {"a NaN neighbour", 1, nan, std::nullopt, std::nullopt},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        EXPECT_EQ(InsertionSortPositions::insertionOrders(testCase.count, testCase.lower, testCase.upper), testCase.expected);
    }
}

TEST(InsertionSortPositions, FiftyTwoHalvingsFitAfterAMemberTheFiftyThirdDoesNot)
{
    const double lower = 1.0;
    double upper = 2.0;
    for (int insertion = 1; insertion <= 52; ++insertion) {
        const Positions positions = InsertionSortPositions::insertionOrders(1, lower, upper);
        ASSERT_TRUE(positions) << "insertion " << insertion;
        upper = positions->front();
    }
    EXPECT_EQ(InsertionSortPositions::insertionOrders(1, lower, upper), std::nullopt);
}

TEST(InsertionSortPositions, RenumberingCountsFromOne)
{
    EXPECT_EQ(InsertionSortPositions::renumberedOrders(0), std::vector<double>{});
    EXPECT_EQ(InsertionSortPositions::renumberedOrders(3), (std::vector<double>{1.0, 2.0, 3.0}));
}

} // namespace
} // namespace tavlo
