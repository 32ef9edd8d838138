/*
 * Sends the clips of a pinboard to the paste queue and checks that sensitive ones are held back
 * while the rest keep their order. The clips come page by page from a fake search set on the
 * organization model, and the queue model passes them to a fake controller that records the
 * entries. The list that pastableClips returns and the entries that enqueueClips leaves are held
 * to the same expectation.
 */
#include "TavloAppCore/PinboardActions.h"

#include "AppCoreTesting.h"
#include "DomainFakes/FakePagedSearch.h"
#include "DomainFakes/FakeQueueController.h"
#include "DomainFakes/SampleSummaries.h"
#include "TavloAppCore/OrganizationModel.h"
#include "TavloAppCore/QueueModel.h"
#include "TavloSettings/Preferences.h"

#include <gtest/gtest.h>

namespace tavlo::testing {
namespace {

const PinboardID boardID(numberedUUID(1001));

ClipSummary sensitive(std::uint32_t number)
{
    ClipSummary clip = summary(number);
    clip.sensitivity = Sensitivity::sensitive;
    return clip;
}

class PinboardActionsTests : public AppCoreTest {
protected:
    ~PinboardActionsTests() override
    {
        // The gate is opened before the queue is drained, so that calls held at it can finish
        // while the fixture's members still exist.
        controller->gate.open();
        main.runUntilIdle();
    }

    std::vector<std::optional<ClipID>> enqueued() const
    {
        // The ids stay optional, as they are in the entries, so an entry without a clip would show
        // up as a mismatch and not be silently dropped.
        std::vector<std::optional<ClipID>> clips;
        for (const QueueEntry& entry : controller->enqueued())
            clips.push_back(entry.clip);
        return clips;
    }

    std::shared_ptr<FakePagedSearch> search = std::make_shared<FakePagedSearch>();
    std::shared_ptr<OrganizationModel> organization = OrganizationModel::preview({}, {}, main);
    std::shared_ptr<FakeQueueController> controller = std::make_shared<FakeQueueController>();
    std::shared_ptr<QueueModel> queue = QueueModel::make(controller, Preferences::inMemory(), QueueState{}, main, clock);
};

TEST_F(PinboardActionsTests, SensitiveClipsStayBehindAndTheOthersKeepTheirOrder)
{
    struct Case {
        const char* name;
        std::vector<std::optional<std::vector<ClipSummary>>> pages;
        std::vector<ClipID> sent;
    };
    // A nullopt page is one that fails to load. The clips of the page before it are still sent, so
    // a failure shortens the result without emptying it.
    const Case cases[] = {
        {"A, sensitive B, C", {std::vector{summary(1), sensitive(2), summary(3)}}, {clip(1), clip(3)}},
        {"only sensitive clips", {std::vector{sensitive(2)}}, {}},
        {"empty pinboard", {}, {}},
        {"a failing second page", {std::vector{summary(1)}, std::nullopt}, {clip(1)}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        search = std::make_shared<FakePagedSearch>();
        search->setPages(SearchScope::pinboard(boardID), each.pages);
        organization->search = search;
        // The controller is replaced so that entries do not add up over the rows, and the queue
        // has to be made again because the old one holds the former controller.
        controller = std::make_shared<FakeQueueController>();
        queue = QueueModel::make(controller, Preferences::inMemory(), QueueState{}, main, clock);

        EXPECT_EQ(run(PinboardActions::pastableClips(organization, boardID)), each.sent);
        run(PinboardActions::enqueueClips(organization, queue, SearchScope::pinboard(boardID)));
        // The queue model's work may still be waiting on the main queue, and has to run before the
        // controller's entries are read.
        main.runUntilIdle();
        EXPECT_EQ(enqueued(), std::vector<std::optional<ClipID>>(each.sent.begin(), each.sent.end()));
    }
}

} // namespace
} // namespace tavlo::testing
