// The choices of a transformation: bases of step identifiers, titles from the "AppIntents" table
// of a bundle made for the test, and the identity, steps and equality of transforms and chains.
#include "DomainFakes/SampleSummaries.h"
#include "Platform/Text/ResourceBundle.h"
#include "TavloAutomation/TransformItem.h"
#include "TavloAutomation/TransformTitles.h"
#include "TestSupport/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <fstream>

namespace tavlo {
namespace {

class TransformTitlesTest : public ::testing::Test {
protected:
    TransformTitlesTest()
    {
        std::filesystem::create_directories(folder_ / "en");
        std::ofstream(folder_ / "en" / "AppIntents.json") << R"({
            "automation.transform.case.upper.title": "Uppercase",
            "automation.transform.text.trim.title": "automation.transform.text.trim.title",
            "automation.transform.x.title": "Title of x"
        })";
    }

    testing::TemporaryDirectory folder_;
    ResourceBundle bundle_{folder_.path()};
};

TEST_F(TransformTitlesTest, StepsAreTitledByTheirBase)
{
    struct Case {
        const char* id;
        std::optional<std::string> base;
        const char* key;
        const char* title;
    };
    const Case cases[] = {
        {"case.upper", "case.upper", "automation.transform.case.upper.title", "Uppercase"},
        {"x:y", "x", "automation.transform.x.title", "Title of x"},
        {"a:b:c", "a", "automation.transform.a.title", "a"},
        {":x", "x", "automation.transform.x.title", "Title of x"},
        {"::x:y", "x", "automation.transform.x.title", "Title of x"},
        {"", std::nullopt, "automation.transform..title", ""},
        {"::", std::nullopt, "automation.transform.::.title", "::"},
        // An entry that repeats its key counts as missing; a missing one gives the base.
        {"text.trim", "text.trim", "automation.transform.text.trim.title", "text.trim"},
        {"hash.md5", "hash.md5", "automation.transform.hash.md5.title", "hash.md5"},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.id);
        const TransformID id{testCase.id};
        EXPECT_EQ(TransformTitles::base(id), testCase.base);
        EXPECT_EQ(TransformTitles::key(id), testCase.key);
        EXPECT_EQ(TransformTitles::title(id, bundle_), testCase.title);
    }
}

TEST_F(TransformTitlesTest, ItemsKeepTheirIdentityWhileTheirTitleFollowsTheName)
{
    const TransformDescriptor upper{{"case.upper"}, "case", false};
    const TransformChain chain{TransformChainID(testing::numberedUUID(0xABCDEF)), "Tidy up", {{"text.trim"}, {"case.upper"}}};

    const TransformItem transform = TransformItem::transform(upper);
    EXPECT_EQ(transform.id(), "case.upper");
    EXPECT_EQ(transform.steps(), std::vector<TransformID>{{"case.upper"}});
    EXPECT_EQ(transform.title(bundle_), "Uppercase");

    TransformItem saved = TransformItem::chain(chain);
    EXPECT_EQ(saved.id(), "chain:A0000000-0000-0000-0000-000000ABCDEF");
    EXPECT_EQ(saved.steps(), chain.steps);
    EXPECT_EQ(saved.title(bundle_), "Tidy up");
    TransformChain renamed = chain;
    renamed.name = "Clean";
    EXPECT_EQ(TransformItem::chain(renamed).id(), saved.id());
    EXPECT_EQ(TransformItem::chain(renamed).title(bundle_), "Clean");
    EXPECT_TRUE(TransformItem::chain(TransformChain{chain.id, "Empty", {}}).steps().empty());

    // Equal only in the same case with equal values; a different group is a different transform.
    TransformDescriptor regrouped = upper;
    regrouped.group = "other";
    EXPECT_NE(TransformItem::transform(regrouped), transform);
    EXPECT_EQ(TransformItem::transform(upper), transform);
    EXPECT_EQ(std::hash<TransformItem>{}(TransformItem::transform(upper)), std::hash<TransformItem>{}(transform));
}

} // namespace
} // namespace tavlo
