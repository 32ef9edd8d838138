// The change streams of the library: every subscriber sees every notice in one order, leaves by
// dropping its stream, and never hears of a change that did not commit.
#include "TavloStorage/LibraryFixture.h"
#include "TavloStorage/OrganizationChangeBroadcaster.h"

#include "Platform/Concurrency/Spawn.h"
#include "TavloDomain/ClipChange.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace tavlo {
namespace {

template <typename Element> Task<std::optional<Element>> nextOf(AsyncStream<Element>* stream)
{
    co_return co_await stream->next();
}

// The next notice, which the test knows is already buffered (awaiting an empty stream would wait
// forever).
template <typename Element> Element takeBuffered(AsyncStream<Element>& stream)
{
    std::optional<Element> element = syncWait(nextOf(&stream));
    if (!element)
        throw std::logic_error("the stream ended");
    return std::move(*element);
}

ClipChange deletion(const ClipID& clip)
{
    return ClipChange{ClipChange::Deleted{{clip}}};
}

ClipID deletedClip(const ClipChange& change)
{
    return std::get<ClipChange::Deleted>(change.change).clips.at(0);
}

// What both broadcasters promise, whatever their element: `make(n)` gives the n-th notice and
// `identify` tells notices apart.
template <typename Element, typename Make, typename Identify>
void checkFanOut(ChangeBroadcaster<Element>& broadcaster, Make make, Identify identify)
{
    broadcaster.publish(make(0)); // before anyone subscribed: nobody gets it
    AsyncStream<Element> first = broadcaster.changes();
    AsyncStream<Element> second = broadcaster.changes();
    EXPECT_EQ(broadcaster.subscriberCount(), 2u);

    for (int index = 1; index <= 3; ++index)
        broadcaster.publish(make(index));
    for (AsyncStream<Element>* stream : {&first, &second}) {
        for (int index = 1; index <= 3; ++index)
            EXPECT_EQ(identify(takeBuffered(*stream)), identify(make(index)));
    }

    {
        AsyncStream<Element> leaving = std::move(second);
    }
    EXPECT_EQ(broadcaster.subscriberCount(), 1u) << "a stream that was dropped leaves the subscribers";
    broadcaster.publish(make(4));
    EXPECT_EQ(identify(takeBuffered(first)), identify(make(4)));
}

TEST(ChangeBroadcaster, EverySubscriberGetsLaterClipChangesInPublishingOrder)
{
    const std::vector<ClipID> clips{ClipID(UUID::random()), ClipID(UUID::random()), ClipID(UUID::random()), ClipID(UUID::random()),
                                    ClipID(UUID::random())};
    ChangeBroadcaster<ClipChange> broadcaster;
    checkFanOut(
        broadcaster, [&](int index) { return deletion(clips.at(index)); }, [](const ClipChange& change) { return deletedClip(change); });
}

TEST(ChangeBroadcaster, EverySubscriberGetsLaterOrganizationChangesInPublishingOrder)
{
    const std::vector<PinboardID> boards{PinboardID(UUID::random()), PinboardID(UUID::random()), PinboardID(UUID::random()),
                                         PinboardID(UUID::random()), PinboardID(UUID::random())};
    OrganizationChangeBroadcaster broadcaster;
    checkFanOut(
        broadcaster, [&](int index) { return OrganizationChange::membership(boards.at(index)); },
        [](const OrganizationChange& change) { return *change.pinboard(); });
}

TEST(ChangeBroadcaster, ClipChangeIsPublishedOnlyOnceItsTransactionCommits)
{
    testing::LibraryFixture library;
    ChangeBroadcaster<ClipChange>& broadcaster = library.database->clipChanges();
    AsyncStream<ClipChange> stream = broadcaster.changes();
    const ClipID rolledBack(UUID::random()), inside(UUID::random()), committed(UUID::random()), marker(UUID::random());

    struct Failure { };
    EXPECT_THROW(library.write([&](Connection& connection) {
        broadcaster.publishAfterCommit(connection, deletion(rolledBack));
        throw Failure{};
    }),
                 Failure);
    library.write([&](Connection& connection) {
        broadcaster.publishAfterCommit(connection, deletion(committed));
        // Published directly inside the transaction: it arrives first, because the other
        // waits for the commit.
        broadcaster.publish(deletion(inside));
    });
    broadcaster.publish(deletion(marker));

    EXPECT_EQ(deletedClip(takeBuffered(stream)), inside);
    EXPECT_EQ(deletedClip(takeBuffered(stream)), committed);
    EXPECT_EQ(deletedClip(takeBuffered(stream)), marker) << "the rolled-back change was never published";
}

} // namespace
} // namespace tavlo
