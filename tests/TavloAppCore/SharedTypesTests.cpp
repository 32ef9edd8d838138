/*
 * Checks plain value types of the app core without starting the app: sample texts against the form
 * they must have, results compared by payload, and an environment that is copied. The tests share
 * no state and can run in any order. The environment test fills in only the paths, clips and
 * ledger, so it also pins down how the members left out start.
 */
#include "DomainFakes/FakeClipStore.h"
#include "DomainFakes/FakeLedgerStore.h"
#include "Platform/Text/URL.h"
#include "TavloAppCore/ActionResult.h"
#include "TavloAppCore/AppCoreStrings.h"
#include "TavloAppCore/AppEnvironment.h"
#include "TestSupport/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tavlo {
namespace {

TEST(SharedTypesTest, TheOnboardingPracticeTextsFitTheirUse)
{
    const std::string list = AppCoreStrings::onboardingSampleList();
    EXPECT_EQ(std::count(list.begin(), list.end(), '\n'), 2) << "three lines, one per queue entry";
    // Two line breaks make three lines of text only if the last line has no break of its own.
    EXPECT_FALSE(list.ends_with('\n'));
    EXPECT_TRUE(URL::parse(AppCoreStrings::onboardingSampleLink()).has_value());
    EXPECT_NE(AppCoreStrings::importPinboardName("Maccy").find("Maccy"), std::string::npos);
}

TEST(SharedTypesTest, ResultsAreEqualOnlyWithEqualPayloads)
{
    using Reason = CopyOnlyReason;
    EXPECT_EQ(ActionResult::done(), ActionResult::done());
    EXPECT_NE(ActionResult::pasted(PasteOutcome::copiedOnly(Reason::secureInputActive)),
              ActionResult::pasted(PasteOutcome::copiedOnly(Reason::userPreference)));
    // Both issues have the same code, so only the optional detail can tell the two failures apart.
    const UserFacingIssue unnamed{UserFacingIssue::Code::unknown, std::nullopt};
    const UserFacingIssue named{UserFacingIssue::Code::unknown, "media"};
    EXPECT_NE(ActionResult::failed(unnamed), ActionResult::failed(named));
    EXPECT_EQ(*ActionResult::failed(named).failure(), named);
    EXPECT_EQ(ActionResult::done().failure(), nullptr);
}

TEST(SharedTypesTest, CopiesOfTheEnvironmentShareItsServices)
{
    testing::TemporaryDirectory data;
    AppEnvironment environment{
        .paths = TavloPaths::isolated(data.path()),
        .clips = std::make_shared<testing::FakeClipStore>(),
        .ledger = std::make_shared<testing::FakeLedgerStore>(),
    };
    const AppEnvironment copy = environment;
    EXPECT_EQ(copy.clips, environment.clips);
    EXPECT_EQ(copy.authenticator, nullptr);
    EXPECT_FALSE(copy.updateCaptureConfiguration);
    EXPECT_FALSE(copy.captureDiagnostics);
    EXPECT_EQ(copy.updater, nullptr);
}

} // namespace
} // namespace tavlo
