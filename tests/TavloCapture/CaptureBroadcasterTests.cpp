// What a listener that does not keep up receives from each capture broadcaster.
#include "Platform/Concurrency/Spawn.h"
#include "TavloCapture/CopyMergeBroadcaster.h"
#include "TavloCapture/SkippedCopyBroadcaster.h"
#include "TavloCapture/StateBroadcaster.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

template <typename Element> Task<std::vector<Element>> drain(AsyncStream<Element> stream)
{
    std::vector<Element> received;
    while (std::optional<Element> value = co_await stream.next())
        received.push_back(*value);
    co_return received;
}

// Publishes `published` values to a listener that reads nothing meanwhile, releases the
// broadcaster (which ends the stream), and returns what the listener then reads.
template <typename Broadcaster, typename Element> std::vector<Element> readAfterFallingBehind(const std::vector<Element>& published)
{
    auto broadcaster = std::make_unique<Broadcaster>();
    AsyncStream<Element> stream = broadcaster->stream();
    for (const Element& value : published)
        broadcaster->publish(value);
    broadcaster.reset();
    return syncWait(drain(std::move(stream)));
}

CopyMerge merge(std::int64_t at)
{
    return {ClipID(UUID()), CopyMerge::Kind::text(), Timestamp(at)};
}

SkippedCopy skipped(std::int64_t size)
{
    return {UUID(), ContentKind::image, size, 10, std::nullopt, Timestamp(0), false};
}

CaptureState paused(std::int64_t until)
{
    return {CaptureState::Paused{Timestamp(until), CaptureState::PauseReason::user}};
}

TEST(CaptureBroadcasterTest, ASlowListenerKeepsTheNewestOfItsBuffer)
{
    EXPECT_EQ((readAfterFallingBehind<CopyMergeBroadcaster>(std::vector{merge(1), merge(2), merge(3)})), std::vector{merge(3)});
    EXPECT_EQ((readAfterFallingBehind<SkippedCopyBroadcaster>(
                  std::vector{skipped(1), skipped(2), skipped(3), skipped(4), skipped(5), skipped(6)})),
              (std::vector{skipped(3), skipped(4), skipped(5), skipped(6)}));
    EXPECT_EQ(
        (readAfterFallingBehind<capture::StateBroadcaster>(std::vector{paused(1), paused(2), paused(2), paused(3), paused(4), paused(5)})),
        (std::vector{paused(2), paused(3), paused(4), paused(5)}))
        << "an equal state published again is delivered again";
}

} // namespace
} // namespace tavlo
