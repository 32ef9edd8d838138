// The self-test sample against the shipped bundle, in the process's current locale of the moment.
#include "TavloPanelUI/Strings/PanelOverlayStrings.h"
#include "TestSupport/CurrentLocale.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

TEST(SelftestSample, FollowsTheCurrentLocaleOnEveryCall)
{
    struct Case {
        const char* current;
        const char* sample;
    };
    const Case cases[] = {
        {"en_US.UTF-8", "The panel catalogue is in English."},
        {"tr_TR.UTF-8", "Panel kataloğu Türkçe."},
        {"de_DE.UTF-8", "The panel catalogue is in English."},
        {"tr_TR.UTF-8", "Panel kataloğu Türkçe."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.current);
        const testing::CurrentLocale current(c.current);
        EXPECT_EQ(PanelUIStrings::selftestSample(), c.sample);
    }
}

} // namespace
} // namespace tavlo
