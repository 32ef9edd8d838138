// The panel probe's wait and figures: the delay variable read strictly, the median as the upper
// middle value, the 95th percentile as the ⌈0.95 n⌉-th smallest, and the first value as opened.
#include "Tavlo/PanelProbeSummary.h"

#include <gtest/gtest.h>

#include <clocale>

namespace tavlo {
namespace {

TEST(PanelProbeSummary, TheDelayIsOneSecondUnlessTheWholeTextIsAFiniteNumber)
{
    const struct {
        std::optional<std::string_view> text;
        Duration delay;
    } cases[] = {
        {std::nullopt, Duration::seconds(1)}, {"0.25", Duration::milliseconds(250)}, {"0", Duration::zero()},
        {" 0.25", Duration::seconds(1)},      {"0.25 ", Duration::seconds(1)},       {"soon", Duration::seconds(1)},
        {"", Duration::seconds(1)},           {"inf", Duration::seconds(1)},         {"nan", Duration::seconds(1)},
        {"-2", Duration::seconds(1)},         {"3", Duration::seconds(3)},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(std::string(each.text.value_or("(unset)")));
        EXPECT_EQ(PanelProbeSummary::delay(each.text), each.delay);
    }
}

TEST(PanelProbeSummary, SummarisesTheOpeningsWithAPointWhateverTheLocale)
{
    // The user's locale may write decimals with a comma; the file never does.
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    std::setlocale(LC_NUMERIC, "tr_TR.UTF-8");
    EXPECT_EQ(PanelProbeSummary::fileText({12.34, 10.0, 11.5}),
              "panel first frame over 3 opens: median 11.50 ms, p95 12.34 ms, max 12.34 ms, first 12.34 ms\n"
              "in order (ms): 12.3 10.0 11.5\n");
    std::setlocale(LC_NUMERIC, saved.c_str());

    EXPECT_EQ(PanelProbeSummary::summary({7.0}), "panel first frame over 1 opens: median 7.00 ms, p95 7.00 ms, max 7.00 ms, first 7.00 ms");
    EXPECT_EQ(PanelProbeSummary::summary({10.0, 20.0}),
              "panel first frame over 2 opens: median 20.00 ms, p95 20.00 ms, max 20.00 ms, first 10.00 ms");
    EXPECT_EQ(PanelProbeSummary::summary({}), std::nullopt);
    EXPECT_EQ(PanelProbeSummary::fileText({}), std::nullopt);
}

TEST(PanelProbeSummary, ThePercentileIsTheSmallestValueAboveNinetyFivePercent)
{
    for (const int count : {20, 21}) {
        SCOPED_TRACE(count);
        std::vector<double> durations;
        for (int value = count; value >= 1; --value)
            durations.push_back(value);
        const std::string summary = *PanelProbeSummary::summary(durations);
        const std::string expected = count == 20 ? "p95 19.00 ms" : "p95 20.00 ms";
        EXPECT_NE(summary.find(expected), std::string::npos) << summary;
    }
}

} // namespace
} // namespace tavlo
