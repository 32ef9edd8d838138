// A lane with the real media helper: its answers, its sandbox as the kernel reports it (no
// capabilities, even when started by root), its end after thirty seconds without work (on the
// lane's virtual clock), and each way a helper can fail:
// it aborts, hangs past its limit, runs out of memory or processor time, is cancelled, answers
// beyond its bounds, or cannot start. Every failure costs one request; the next starts a new one.
#include "MediaFixtures/MediaFixtures.h"
#include "Platform/Concurrency/Cancellation.h"
#include "Platform/Concurrency/Spawn.h"
#include "Platform/Concurrency/VirtualClock.h"
#include "Platform/MediaHelper/MediaHelperFailure.h"
#include "Platform/MediaHelper/MediaHelperLane.h"
#include "Platform/MediaProtocol/SealedMemoryFile.h"
#include "TestSupport/BuiltPrograms.h"
#include "TestSupport/CapturedLog.h"
#include "TestSupport/PollUntil.h"
#include "TestSupport/ScopedEnvironment.h"
#include "TestSupport/SourceTree.h"
#include "TestSupport/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <fstream>
#include <future>
#include <string>
#include <vector>

namespace tavlo {
namespace {

using namespace testing;
using namespace std::chrono_literals;

constexpr auto helperWait = 60s;

FileDescriptor sealed(const std::string& text)
{
    return sealedMemoryFile(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

std::string fileText(const std::filesystem::path& file)
{
    std::ifstream input(file);
    return std::string(std::istreambuf_iterator<char>(input), std::istreambuf_iterator<char>());
}

// The access mode (O_RDONLY, O_WRONLY, O_RDWR) of a descriptor, from its fdinfo's octal flags.
int accessMode(const std::string& fdinfo)
{
    const std::size_t flags = fdinfo.find("flags:\t");
    return flags == std::string::npos ? -1 : static_cast<int>(std::stoul(fdinfo.substr(flags + 7), nullptr, 8) & O_ACCMODE);
}

bool processExists(pid_t pid)
{
    return ::kill(pid, 0) == 0;
}

class MediaHelperLaneTest : public ::testing::Test {
protected:
    std::shared_ptr<MediaHelperLane> makeLane(std::function<void(MediaHelperLane::Settings&)> adjust = {})
    {
        MediaHelperLane::Settings settings{.name = "test", .program = programs::mediaHelper()};
        settings.acceptsTestFaults = true;
        if (adjust)
            adjust(settings);
        return MediaHelperLane::make(std::move(settings), clock);
    }

    static MediaAnswer answered(MediaHelperLane& lane, MediaRequest request, FileDescriptor input)
    {
        return syncWait(lane.perform(std::move(request), std::move(input)));
    }

    static std::future<MediaAnswer> started(MediaHelperLane& lane, MediaRequest request, FileDescriptor input, std::stop_token stop = {})
    {
        return std::async(std::launch::async,
                          [&lane, request = std::move(request), input = std::make_shared<FileDescriptor>(std::move(input)),
                           stop]() mutable { return syncWait(lane.perform(std::move(request), std::move(*input)), stop); });
    }

    // Until the lane has armed that many timers: its request limit once a helper works on a
    // request, its idle timer once it waits for the next.
    void waitForTimers(std::size_t count)
    {
        ASSERT_TRUE(pollUntil([&] { return clock.pendingTimerCount() == count; }, helperWait)) << clock.pendingTimerCount();
    }

    static void expectFailure(std::future<MediaAnswer>& request, const std::string& saying)
    {
        ASSERT_EQ(request.wait_for(helperWait), std::future_status::ready);
        try {
            request.get();
            ADD_FAILURE() << "answered";
        } catch (const MediaHelperFailure& failure) {
            EXPECT_NE(std::string(failure.what()).find(saying), std::string::npos) << failure.what();
        }
    }

    static void expectAnswered(MediaHelperLane& lane)
    {
        const MediaAnswer answer = answered(lane, CountPages{}, sealedMemoryFile(pdfDocument(3, 100, 100)));
        ASSERT_TRUE(std::holds_alternative<PageCount>(answer));
        EXPECT_EQ(std::get<PageCount>(answer).pages, 3);
    }

    VirtualClock clock;
};

TEST_F(MediaHelperLaneTest, AHelperInItsSandboxAnswersWithNothingOfOursOpen)
{
    // A descriptor this process leaves open to children: the helper must not have it.
    const TemporaryDirectory folder;
    const int inheritable = ::open((folder / "ours").c_str(), O_CREAT | O_RDWR, 0600);
    ASSERT_GE(inheritable, 0);
    const auto lane = makeLane();
    const MediaAnswer thumbnails =
        answered(*lane, RenderThumbnails{DeclaredContent::image}, sealedMemoryFile(markedPicture(800, 600, ".png")));
    ASSERT_TRUE(std::holds_alternative<ThumbnailFiles>(thumbnails));
    EXPECT_EQ(std::get<ThumbnailFiles>(thumbnails).rowPicture.height, 56);

    const std::optional<pid_t> helper = lane->helperProcess();
    ASSERT_TRUE(helper);
    const std::filesystem::path process = "/proc/" + std::to_string(*helper);
    const std::string status = fileText(process / "status");
    EXPECT_NE(status.find("Seccomp:\t2\n"), std::string::npos) << status;
    EXPECT_NE(status.find("NoNewPrivs:\t1\n"), std::string::npos) << status;
    // Started by root, it keeps no capability, not even in its bounding set; started by anyone
    // else, it has none to use and cannot drop the bounding set's.
    std::vector<std::string> noCapabilities{"CapInh", "CapPrm", "CapEff", "CapAmb"};
    if (::geteuid() == 0)
        noCapabilities.emplace_back("CapBnd");
    for (const std::string& capabilities : noCapabilities)
        EXPECT_NE(status.find(capabilities + ":\t0000000000000000\n"), std::string::npos) << capabilities << "\n" << status;
    EXPECT_NE(fileText(process / "limits").find("Max address space"), std::string::npos);
    for (const auto& entry : std::filesystem::directory_iterator(process / "fd")) {
        const std::string number = entry.path().filename().string();
        const std::string target = std::filesystem::read_symlink(entry.path()).string();
        SCOPED_TRACE(number + " -> " + target);
        EXPECT_EQ(target.find(folder.path().string()), std::string::npos) << "inherited";
        if (number == "0")
            EXPECT_TRUE(target.starts_with("socket:"));
        else if (number == "1" || number == "2")
            EXPECT_EQ(target, "/dev/null");
        else if (target.starts_with("/")) // what it opened itself before its sandbox closed
            EXPECT_EQ(accessMode(fileText(process / "fdinfo" / number)), O_RDONLY);
        else // its own wake-up descriptors
            EXPECT_TRUE(target.starts_with("anon_inode:") || target.starts_with("pipe:"));
    }
    ::close(inheritable);
}

// The headers of decompression bombs are read and refused before a pixel is decoded: the helper
// answers at once and goes on serving.
TEST_F(MediaHelperLaneTest, DecompressionBombsAreRefusedByTheHelperAndCostItNothing)
{
    const auto lane = makeLane();
    for (const std::uint32_t side : {30'000U, 100'000U}) {
        SCOPED_TRACE(side);
        const MediaAnswer thumbnails =
            answered(*lane, RenderThumbnails{DeclaredContent::image}, sealedMemoryFile(pngHeaderClaiming(side, side)));
        ASSERT_TRUE(std::holds_alternative<MediaFailed>(thumbnails));
        EXPECT_EQ(std::get<MediaFailed>(thumbnails).failure, MediaFailure::undecodableImage);
        EXPECT_TRUE(std::holds_alternative<NoFact>(answered(*lane, DecodePicture{}, sealedMemoryFile(pngHeaderClaiming(side, side)))));
    }
    const pid_t helper = *lane->helperProcess();
    expectAnswered(*lane);
    EXPECT_EQ(lane->helperProcess(), helper) << "the same helper, never restarted";
}

TEST_F(MediaHelperLaneTest, TheHelperEndsThirtySecondsAfterItsLastRequest)
{
    const auto lane = makeLane();
    expectAnswered(*lane);
    const pid_t first = *lane->helperProcess();
    waitForTimers(1);
    clock.advance(Duration::seconds(29));
    EXPECT_TRUE(processExists(first));
    EXPECT_EQ(lane->helperProcess(), first);
    clock.advance(Duration::seconds(1));
    EXPECT_TRUE(pollUntil([&] { return !lane->helperProcess(); }, helperWait));
    EXPECT_FALSE(processExists(first)) << "ended and reaped";

    expectAnswered(*lane);
    ASSERT_TRUE(lane->helperProcess());
    EXPECT_NE(*lane->helperProcess(), first);
}

TEST_F(MediaHelperLaneTest, AFaultingHelperCostsItsRequestAndTheNextOneStartsAnew)
{
    const CapturedLog log;
    const auto lane = makeLane([](MediaHelperLane::Settings& settings) {
        settings.addressSpaceMiB = 512;
        settings.processorTimePerRequest = 1s;
    });
    const struct {
        const char* fault;
        std::string saying;
    } cases[] = {
        {"abort", "signal 6"},
        {"exhaust-memory", ""},
        {"spin", "processor time"},
        {"hang", "took longer than 120 s"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.fault);
        expectAnswered(*lane);
        const pid_t before = *lane->helperProcess();
        waitForTimers(1);
        std::future<MediaAnswer> faulting =
            started(*lane, RenderThumbnails{DeclaredContent::image}, sealed(std::string("tavlo-media-helper-fault:") + each.fault));
        // The limit is armed when the helper is given the request, which this thread does not see:
        // the clock moves on until it has run out.
        while (std::string_view(each.fault) == "hang" && faulting.wait_for(100ms) != std::future_status::ready)
            clock.advance(Duration::seconds(10));
        expectFailure(faulting, each.saying);
        EXPECT_FALSE(processExists(before));
        expectAnswered(*lane);
        EXPECT_NE(*lane->helperProcess(), before);
    }
    std::size_t logged = 0;
    for (const std::string& message : log.messages("media"))
        logged += message.starts_with("The media helper (test) ") ? 1 : 0;
    EXPECT_EQ(logged, std::size(cases));
}

TEST_F(MediaHelperLaneTest, ACancelledRequestEndsAtOnceWorkingOrWaiting)
{
    const CapturedLog log;
    const auto lane = makeLane();
    std::stop_source stopWorking;
    std::stop_source stopWaiting;
    std::future<MediaAnswer> working =
        started(*lane, RenderThumbnails{DeclaredContent::image}, sealed("tavlo-media-helper-fault:hang"), stopWorking.get_token());
    // A lane that has answered nothing yet has no idle timer, so its one timer is this request's
    // limit: the request is the helper's before the next one comes. (After an answer, the idle
    // timer would be counted instead, and a slow caller's request could come second.)
    waitForTimers(1);
    ASSERT_TRUE(pollUntil([&] { return lane->helperProcess().has_value(); }, helperWait));
    const pid_t helper = *lane->helperProcess();
    std::future<MediaAnswer> waiting = started(*lane, CountPages{}, sealedMemoryFile(pdfDocument(1, 10, 10)), stopWaiting.get_token());
    stopWaiting.request_stop();
    ASSERT_EQ(waiting.wait_for(helperWait), std::future_status::ready);
    EXPECT_THROW(waiting.get(), CancellationError);
    EXPECT_TRUE(processExists(helper)) << "the helper goes on with the request it works on";

    stopWorking.request_stop();
    ASSERT_EQ(working.wait_for(helperWait), std::future_status::ready);
    EXPECT_THROW(working.get(), CancellationError);
    EXPECT_FALSE(processExists(helper));
    EXPECT_TRUE(log.messages("media").empty()) << "a helper ended for its caller ended as asked";
    expectAnswered(*lane);
}

TEST_F(MediaHelperLaneTest, AnAnswerBeyondItsBoundsEndsTheHelper)
{
    const CapturedLog log;
    ScopedEnvironment environment;
    const auto lane = makeLane(
        [](MediaHelperLane::Settings& settings) { settings.program = sourceTree() / "tests/Platform/MediaHelper/rogue_helper.py"; });
    const struct {
        const char* answer;
        MediaRequest request;
        std::string saying;
    } cases[] = {
        {"oversized", ReadThumbnail{256}, "larger than the request allows"},
        {"not-utf8", RecognizeText{"eng"}, "not UTF-8"},
        {"not-ours", CountPages{}, "not the media helper's"},
        {"huge", DecodePicture{}, "longer than its reader allows"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.answer);
        environment.set("TAVLO_ROGUE_ANSWER", each.answer);
        std::future<MediaAnswer> request = started(*lane, each.request, sealed("content"));
        expectFailure(request, each.saying);
        EXPECT_FALSE(lane->helperProcess()) << "stopped";
    }
    EXPECT_EQ(log.messages("media").size(), std::size(cases));
}

TEST_F(MediaHelperLaneTest, AHelperThatCannotStartFailsEachRequestAndSaysWhere)
{
    const CapturedLog log;
    const auto lane = makeLane([](MediaHelperLane::Settings& settings) { settings.program = "/nonexistent/tavlo-media-helper"; });
    std::future<MediaAnswer> request = started(*lane, CountPages{}, sealed("content"));
    expectFailure(request, "could not be started");
    ASSERT_FALSE(log.messages("media").empty());
    EXPECT_NE(log.messages("media").front().find("/nonexistent/tavlo-media-helper"), std::string::npos) << log.messages("media").front();
}

TEST_F(MediaHelperLaneTest, ClosingEndsTheHelperAndRefusesWork)
{
    const auto lane = makeLane();
    expectAnswered(*lane);
    const pid_t helper = *lane->helperProcess();
    lane->close();
    EXPECT_FALSE(processExists(helper));
    std::future<MediaAnswer> refused = started(*lane, CountPages{}, sealed("content"));
    expectFailure(refused, "stopped");
}

} // namespace
} // namespace tavlo
