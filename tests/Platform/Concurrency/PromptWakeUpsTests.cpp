// A thread that asks to be run as soon as it wakes gets a short time slice, a shared thread gets
// the default back when its work ends, and neither its policy nor its niceness changes.
#include "Platform/Concurrency/PromptWakeUps.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <fstream>
#include <optional>
#include <string>
#include <thread>

namespace tavlo {
namespace {

// The slice the scheduler gives the calling thread, as it reports it.
std::optional<std::uint64_t> sliceOfThisThread()
{
    std::ifstream report("/proc/thread-self/sched");
    for (std::string line; std::getline(report, line);) {
        if (line.starts_with("se.slice"))
            return std::stoull(line.substr(line.find(':') + 1));
    }
    return std::nullopt;
}

TEST(PromptWakeUps, AThreadAsksForAShortSliceAndAScopeGivesTheDefaultBack)
{
    std::thread([] {
        const std::optional<std::uint64_t> standard = sliceOfThisThread();
        if (!standard || *standard == PromptWakeUps::sliceNanoseconds)
            GTEST_SKIP() << "this kernel reports no slices of its own";
        // A user may have started Tavlo lowered; that stays, as the process could not undo it.
        ASSERT_EQ(::setpriority(PRIO_PROCESS, static_cast<id_t>(::syscall(SYS_gettid)), 5), 0);
        {
            const PromptWakeUps promptly;
            EXPECT_EQ(sliceOfThisThread(), PromptWakeUps::sliceNanoseconds);
        }
        EXPECT_EQ(sliceOfThisThread(), standard);
        PromptWakeUps::forThisThread();
        EXPECT_EQ(sliceOfThisThread(), PromptWakeUps::sliceNanoseconds);
        EXPECT_EQ(::getpriority(PRIO_PROCESS, static_cast<id_t>(::syscall(SYS_gettid))), 5);
    }).join();
}

} // namespace
} // namespace tavlo
