/*
 * Checks two ways of learning how much space a volume has free. The monitor is driven with a
 * hand-set clock and a counting reader, so the first test sees exactly when a cached answer is
 * reused and when the volume is read again. The capacity function is measured against a real
 * folder and compared with what a separate `df` process prints, which dfAvailable collects through
 * a pipe.
 */
#include "TavloSystem/VolumeSpaceMonitor.h"

#include "Platform/Concurrency/Spawn.h"
#include "Platform/Concurrency/ThreadPool.h"
#include "Platform/Desktop/VolumeCapacity.h"
#include "TestSupport/ManualTimeSource.h"
#include "TestSupport/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <sstream>

extern char** environ;

namespace tavlo {
namespace {

// The bytes `df` reports available on the volume of `folder`.
std::int64_t dfAvailable(const std::filesystem::path& folder)
{
    int output[2];
    if (pipe(output) != 0)
        throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, output[0]);
    std::string program = "df", format = "--output=avail", unit = "-B1", path = folder.string();
    std::array<char*, 5> arguments = {program.data(), format.data(), unit.data(), path.data(), nullptr};
    pid_t child = -1;
    const int spawned = posix_spawnp(&child, "df", &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its own write end before reading: while it stayed open, read would
    // never report end of file and the loop would hang. If the spawn failed, no writer is left and
    // the loop ends at once.
    close(output[1]);
    std::string text;
    char buffer[256];
    for (ssize_t count; (count = read(output[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(count));
    close(output[0]);
    int status = 0;
    // The spawn result is tested first, so waitpid never runs with a child of -1, which would wait
    // for any child process.
    if (spawned != 0 || waitpid(child, &status, 0) != child || status != 0)
        throw std::runtime_error("df failed");
    std::istringstream lines(text);
    std::string header, value;
    std::getline(lines, header);
    std::getline(lines, value);
    return std::stoll(value);
}

TEST(VolumeSpaceMonitor, AReadingServesForSixtySecondsOfWallTime)
{
    struct Step {
        const char* what;
        std::int64_t atMilliseconds;
        bool reads;
    };
    const Step steps[] = {
        {"first call", 100'000, true},
        {"59 s later", 159'000, false},
        {"60 s after the reading", 160'000, true},
        {"the clock set back before the reading", 150'000, true},
        {"right after that reading", 150'001, false},
    };
    auto time = std::make_shared<testing::ManualTimeSource>();
    int reads = 0;
    // The volume cannot be read: "none" is cached like any other answer.
    VolumeSpaceMonitor monitor(
        "/unused", time,
        [&](const std::filesystem::path&) -> std::optional<std::int64_t> {
            ++reads;
            if (reads == 1)
                return std::nullopt;
            return reads * 1000;
        },
        ThreadPool::shared());

    int expectedReads = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        time->set(Timestamp(step.atMilliseconds));
        const auto bytes = syncWait(monitor.availableBytes());
        expectedReads += step.reads ? 1 : 0;
        EXPECT_EQ(reads, expectedReads);
        // The reader's answers tell the readings apart: the first is none, the second 2000, the
        // third 3000. So the step at 159'000 must still give none, and the one at 150'001 must
        // repeat 3000.
        EXPECT_EQ(bytes, expectedReads == 1 ? std::nullopt : std::optional<std::int64_t>(expectedReads * 1000));
    }
}

TEST(VolumeCapacity, AgreesWithDfOnTheNearestExistingFolder)
{
    testing::TemporaryDirectory folder;
    // Neither level is created here, so the measurement has to fall back to the temporary folder
    // above them; `df` is given that folder itself.
    const auto missing = folder / "Application Support" / "Tavlo";
    const auto measured = availableCapacity(missing);
    ASSERT_TRUE(measured.has_value());

    const std::int64_t reported = dfAvailable(folder.path());
    // Other programs write meanwhile; the two readings agree to within a few megabytes.
    EXPECT_NEAR(static_cast<double>(*measured), static_cast<double>(reported), 64.0 * 1024 * 1024);
}

} // namespace
} // namespace tavlo
