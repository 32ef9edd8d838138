/*
 * Checks how the panel edits the text of a query and how it turns a query into a smart pinboard.
 * The query text is the single source: chips are cut out of it by token index, and makeSmartRule
 * reads the rule from it. Saving a search takes that rule, gives it a name and a sort order, and
 * goes through the organization model to the pinboard store. It therefore needs a linked
 * organization model, a query that has a rule, and a store that accepts the write.
 */
#include "PanelModelTesting.h"

#include "DomainFakes/FakeOrganizationStore.h"
#include "TavloAppCore/OrganizationModel.h"

namespace tavlo::testing {
namespace {

const UUID tagUUID = numberedUUID(40);
const UUID boardUUID = numberedUUID(41);

TEST_F(PanelModelTest, SearchingEverywhereKeepsOnlyTheFreeWords)
{
    auto model = makeModel(recentClips(2));
    model->setPanelScope(PanelScope::pinned());
    // The type, app and is tokens go and the double space closes up, which leaves "hello world";
    // the pinned scope falls back to the history as well.
    model->setQueryText("type:link  hello app:org.example.Editor world is:locked");
    model->searchEverywhere();
    EXPECT_EQ(model->queryText.get(), "hello world");
    EXPECT_EQ(model->panelScope.get(), PanelScope::history());
}

TEST_F(PanelModelTest, RemovingAChipCutsItsTextAndTidiesTheSpaces)
{
    auto model = makeModel({});
    model->setQueryText("hello type:link world");
    // Indexes count free words too: hello is 0 and type:link is 1.
    model->removeToken(1);
    EXPECT_EQ(model->queryText.get(), "hello world");
    model->removeToken(2);
    model->removeToken(-1);
    EXPECT_EQ(model->queryText.get(), "hello world") << "an index out of range is ignored";
    model->removeLastChip();
    EXPECT_EQ(model->queryText.get(), "hello world") << "only free words: no chip to remove";

    model->setQueryText(" type:link hello is:pinned  world ");
    // Removes is:pinned, the last chip, although the free word world stands after it. The outer
    // and doubled spaces are tidied in the same step.
    model->removeLastChip();
    EXPECT_EQ(model->queryText.get(), "type:link hello world");
}

TEST_F(PanelModelTest, AQueryBecomesTheRuleOfASmartPinboard)
{
    struct Case {
        std::string query;
        // Empty when the query cannot be expressed as a rule, as with in: a pinboard, is:locked or
        // no text at all.
        std::optional<SmartRule> rule;
    };
    // Values of one filter join with any, and different conditions join with all; a lone condition
    // stands without a wrapper. The order inside any does not follow the query: org.b.B,org.a.A
    // gives org.a.A first. A relative bound becomes a duration, so 7d is 7 * 24 * 3600 = 604800
    // seconds.
    const std::vector<Case> cases{
        {"type:link hello type:image",
         SmartRule::all(
             {SmartRule::any({SmartRule::kind(ContentKind::image), SmartRule::kind(ContentKind::link)}), SmartRule::text("hello")})},
        {"tag:" + tagUUID.uuidString(), SmartRule::tag(TagID(tagUUID))},
        {"app:org.b.B,org.a.A in:pinned",
         SmartRule::all({SmartRule::any({SmartRule::app("org.a.A"), SmartRule::app("org.b.B")}), SmartRule::pinned()})},
        {"after:7d", SmartRule::newerThan(Duration::seconds(7 * 24 * 3600))},
        // Only an upper bound: the lower end is 1970, so the rule reaches back to it.
        {"before:2023-11-01", SmartRule::newerThan(Duration::milliseconds(startTime.milliseconds))},
        {"in:" + boardUUID.uuidString(), std::nullopt},
        {"is:locked", std::nullopt},
        {"", std::nullopt},
    };
    auto model = makeModel({});
    for (const Case& item : cases) {
        SCOPED_TRACE(item.query);
        model->setQueryText(item.query);
        EXPECT_EQ(model->makeSmartRule(), item.rule);
    }
}

class SaveSearchTest : public PanelModelTest {
protected:
    void TearDown() override
    {
        // The model goes before the organization model it was linked to, and both before the base
        // fixture is torn down.
        model.reset();
        organization.reset();
        PanelModelTest::TearDown();
    }

    // Fills the store with one pinboard per sort order, numbered from 1, then builds the
    // organization model from what the store returns. The boards must be saved first, as the model
    // is given its list when it is made.
    void linkOrganization(const std::vector<double>& sortOrders)
    {
        std::uint32_t number = 1;
        for (const double sortOrder : sortOrders) {
            run(store->savePinboard(Pinboard{PinboardID(numberedUUID(number++)), "board", std::nullopt, std::nullopt, sortOrder,
                                             std::nullopt, PinboardSort::manual}));
        }
        organization = OrganizationModel::make(store, time, run(store->pinboards()), {}, main);
        model->organizationModel = organization;
    }

    // Built by the member initializer, so it exists before SetUp runs and has no organization
    // model until linkOrganization is called.
    std::shared_ptr<PanelModel> model = makeModel({});
    std::shared_ptr<FakeOrganizationStore> store = std::make_shared<FakeOrganizationStore>();
    std::shared_ptr<OrganizationModel> organization;
};

TEST_F(SaveSearchTest, SavesTheQueryAfterEveryPinboardUnderTheNameAsGiven)
{
    struct Case {
        std::vector<double> existing;
        double sortOrder;
    };
    // The new order is one above the highest, not one above the count: 1, 2 and 7 give 8, and an
    // empty store gives 1.
    for (const Case& item : {Case{{}, 1}, Case{{1, 2, 7}, 8}}) {
        // A new store for each case keeps the boards of the last one out of the count below.
        store = std::make_shared<FakeOrganizationStore>();
        linkOrganization(item.existing);
        model->setQueryText("type:link hello");
        const std::optional<PinboardID> saved = run(model->saveSearchAsPinboard("  Links  "));
        ASSERT_TRUE(saved);
        // Looked up through the panel model, so the saved board must have reached the organization
        // model and not just the store.
        const std::optional<Pinboard> board = model->currentPinboard(PanelScope::pinboard(*saved));
        ASSERT_TRUE(board);
        EXPECT_EQ(board->name, "  Links  ");
        EXPECT_EQ(board->sortOrder, item.sortOrder);
        EXPECT_EQ(board->rule, model->makeSmartRule());
        EXPECT_EQ(board->sort, PinboardSort::manual);
        EXPECT_EQ(run(store->pinboards()).size(), item.existing.size() + 1);
    }
}

TEST_F(SaveSearchTest, NothingIsSavedWithoutRuleOrganizationOrAcceptingStore)
{
    model->setQueryText("hello");
    // The query has a rule here, so the missing organization model alone stops the save.
    EXPECT_EQ(run(model->saveSearchAsPinboard("no model")), std::nullopt);

    linkOrganization({});
    model->setQueryText("in:" + boardUUID.uuidString());
    EXPECT_EQ(run(model->saveSearchAsPinboard("no rule")), std::nullopt);

    // Now the rule and the organization model are both present and only the store refuses. The
    // board must then appear in neither the store nor the model.
    store->failOperation("savePinboard");
    model->setQueryText("hello");
    EXPECT_EQ(run(model->saveSearchAsPinboard("refused")), std::nullopt);
    EXPECT_TRUE(run(store->pinboards()).empty());
    EXPECT_TRUE(organization->pinboards.get().empty());
}

} // namespace
} // namespace tavlo::testing
