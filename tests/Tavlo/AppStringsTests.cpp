// The application's own texts: a missing key and the formatting of a text with its arguments.
#include "Tavlo/AppStrings.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

TEST(AppStrings, AMissingKeyReadsAsItselfAndArgumentsFillTheirPlaces)
{
    EXPECT_EQ(AppStrings::text("app.no.such.key"), "app.no.such.key");
    const std::string message = AppStrings::format("app.restore.confirm.message %@", {"14 Nov 2023 22:13"});
    EXPECT_NE(message.find("14 Nov 2023 22:13"), std::string::npos) << message;
    EXPECT_EQ(message.find("%@"), std::string::npos);
}

} // namespace
} // namespace tavlo
