// The data control of a real sway: what another client copies is announced and read, what we
// publish is what the other client pastes, and an offer asked ahead is still read after its
// owner was replaced and went away.
#include "Platform/Files/FileDescriptor.h"
#include "Platform/Wayland/PipeTransfer.h"
#include "Platform/Wayland/WaylandDataControl.h"
#include "TestSupport/PollUntil.h"
#include "TestSupport/SwayServer.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>

namespace tavlo {
namespace {

using namespace std::chrono_literals;
using testing::SwayServer;

std::chrono::steady_clock::time_point soon()
{
    return std::chrono::steady_clock::now() + 5s;
}

std::string textOf(const SelectionTransfer& transfer)
{
    return {transfer.data.begin(), transfer.data.end()};
}

bool waitUntil(const std::function<bool()>& condition)
{
    return testing::pollUntil(condition, 20s);
}

class WaylandDataControlTest : public ::testing::Test {
protected:
    SwayServer sway;
};

TEST_F(WaylandDataControlTest, AnotherClientsCopyIsAnnouncedAndRead)
{
    WaylandDataControl control(sway.waylandDisplay());
    std::atomic<std::uint32_t> announced{0};
    control.setChangeObserver(WaylandSelection::clipboard, [&](std::uint32_t serial, std::int64_t) { announced = serial; });
    ASSERT_EQ(sway.runClient({"wl-copy", "--type", "text/html", "<b>bold</b>"}).exitCode, 0);
    ASSERT_TRUE(waitUntil([&] { return announced != 0; }));
    EXPECT_EQ(control.changeCount(WaylandSelection::clipboard), 1);
    const auto offer = control.currentOffer(WaylandSelection::clipboard);
    ASSERT_TRUE(offer);
    EXPECT_EQ(offer->serial, announced);
    EXPECT_NE(std::find(offer->mimeTypes.begin(), offer->mimeTypes.end(), "text/html"), offer->mimeTypes.end());
    const SelectionTransfer html = control.receive(WaylandSelection::clipboard, offer->serial, "text/html", 1024, false, soon());
    EXPECT_EQ(html.status, SelectionTransfer::Status::received);
    EXPECT_EQ(textOf(html), "<b>bold</b>");
    // Over the limit, and a type the owner does not offer.
    EXPECT_EQ(control.receive(WaylandSelection::clipboard, offer->serial, "text/html", 4, false, soon()).status,
              SelectionTransfer::Status::oversized);
    EXPECT_EQ(control.receive(WaylandSelection::clipboard, offer->serial, "image/png", 1024, false, soon()).status,
              SelectionTransfer::Status::refused);
}

// Both selections, each as another client pastes it, byte for byte; our own change is counted
// before publish returns.
TEST_F(WaylandDataControlTest, PublishedContentIsWhatOtherClientsPaste)
{
    WaylandDataControl control(sway.waylandDisplay());
    ASSERT_TRUE(control.hasPrimarySelection());
    const std::string text = "line one\nline two \xE2\x9C\x93";
    struct Case {
        WaylandSelection selection;
        std::vector<std::string> paste;
    };
    for (const Case& each : {Case{WaylandSelection::clipboard, {"wl-paste", "--no-newline"}},
                             Case{WaylandSelection::primary, {"wl-paste", "--primary", "--no-newline"}}}) {
        SCOPED_TRACE(each.paste.size());
        const std::int64_t before = control.changeCount(each.selection);
        const std::int64_t after = control.publish(
            each.selection, {{"text/plain;charset=utf-8", {text.begin(), text.end()}}, {"com.pemtar.Tavlo.own", {}}}, soon());
        EXPECT_EQ(after, before + 1);
        EXPECT_EQ(control.changeCount(each.selection), after);
        EXPECT_EQ(sway.runClient(each.paste).output, text);
        const auto offer = control.currentOffer(each.selection);
        ASSERT_TRUE(offer);
        EXPECT_NE(std::find(offer->mimeTypes.begin(), offer->mimeTypes.end(), "com.pemtar.Tavlo.own"), offer->mimeTypes.end());
    }
}

// wl-copy quits once replaced: without the answer asked at announcement its copy would be lost.
TEST_F(WaylandDataControlTest, AnOfferAskedAheadIsReadAfterItsOwnerLeft)
{
    WaylandDataControl control(sway.waylandDisplay());
    control.askAhead(WaylandSelection::clipboard, {"text/plain;charset=utf-8"});
    std::vector<std::uint32_t> serials;
    std::mutex mutex;
    control.setChangeObserver(WaylandSelection::clipboard, [&](std::uint32_t serial, std::int64_t) {
        std::lock_guard lock(mutex);
        serials.push_back(serial);
    });
    // The second copy waits until the first was announced, so its owner was asked before it left: on
    // a busy machine the announcement can come after the owner was already replaced.
    const auto announced = [&](std::size_t count) {
        return waitUntil([&] {
            std::lock_guard lock(mutex);
            return serials.size() == count;
        });
    };
    ASSERT_EQ(sway.runClient({"wl-copy", "first"}).exitCode, 0);
    ASSERT_TRUE(announced(1));
    ASSERT_EQ(sway.runClient({"wl-copy", "second"}).exitCode, 0);
    ASSERT_TRUE(announced(2));
    const SelectionTransfer first =
        control.receive(WaylandSelection::clipboard, serials[0], "text/plain;charset=utf-8", 1024, false, soon());
    EXPECT_EQ(first.status, SelectionTransfer::Status::received);
    EXPECT_EQ(textOf(first), "first");
    // A type not asked ahead cannot be had from a replaced offer.
    EXPECT_EQ(control.receive(WaylandSelection::clipboard, serials[0], "text/plain", 1024, false, soon()).status,
              SelectionTransfer::Status::ownerChanged);
}

// A writer that never finishes times the read out; one that sends more than the limit is cut off.
TEST(PipeTransfer, ReadsKeepToTheirLimitAndDeadline)
{
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    FileDescriptor reading(ends[0]);
    FileDescriptor writing(ends[1]);
    ASSERT_TRUE(writeAll(writing.get(), std::string_view("12345")));
    EXPECT_EQ(readWithin(reading, 1024, std::chrono::steady_clock::now() + 50ms).status, SelectionTransfer::Status::timedOut);
    ASSERT_TRUE(writeAll(writing.get(), std::string_view("678")));
    writing.close();
    EXPECT_EQ(readWithin(reading, 2, soon()).status, SelectionTransfer::Status::oversized);

    ASSERT_EQ(pipe(ends), 0);
    FileDescriptor counted(ends[0]);
    FileDescriptor counting(ends[1]);
    // Within one pipe buffer, so the write does not wait for the reader.
    ASSERT_TRUE(writeAll(counting.get(), std::string(60'000, 'x')));
    counting.close();
    const SelectionTransfer size = readWithin(counted, std::nullopt, soon());
    EXPECT_EQ(size.status, SelectionTransfer::Status::received);
    EXPECT_EQ(size.byteCount, 60'000);
    EXPECT_TRUE(size.data.empty());
}

} // namespace
} // namespace tavlo
