#include "Platform/Concurrency/PromptWakeUps.h"

#include <sys/syscall.h>
#include <optional>
#include <unistd.h>

namespace tavlo {
namespace {

// The kernel's `struct sched_attr` in its first version, which every kernel with the call takes;
// glibc wraps neither call. For the fair policies `runtime` is the slice a thread asks for, 0 for
// the default.
struct SchedulingAttributes {
    std::uint32_t size = sizeof(SchedulingAttributes);
    std::uint32_t policy = 0;
    std::uint64_t flags = 0;
    std::int32_t nice = 0;
    std::uint32_t priority = 0;
    std::uint64_t runtime = 0;
    std::uint64_t deadline = 0;
    std::uint64_t period = 0;
};
static_assert(sizeof(SchedulingAttributes) == 48);

std::optional<SchedulingAttributes> attributesOfThisThread()
{
    SchedulingAttributes attributes;
    if (::syscall(SYS_sched_getattr, 0, &attributes, sizeof attributes, 0) != 0)
        return std::nullopt;
    return attributes;
}

// Changes only the slice: the policy and niceness stay the thread's own, which a user may have
// lowered and the process could not raise again. Whether the kernel took it.
bool askForSlice(SchedulingAttributes attributes, std::uint64_t slice)
{
    attributes.size = sizeof attributes;
    attributes.flags = 0;
    attributes.runtime = slice;
    return ::syscall(SYS_sched_setattr, 0, &attributes, 0) == 0;
}

} // namespace

PromptWakeUps::PromptWakeUps()
{
    const std::optional<SchedulingAttributes> attributes = attributesOfThisThread();
    asked_ = attributes && askForSlice(*attributes, sliceNanoseconds);
}

PromptWakeUps::~PromptWakeUps()
{
    if (!asked_)
        return;
    if (const std::optional<SchedulingAttributes> attributes = attributesOfThisThread())
        askForSlice(*attributes, 0);
}

void PromptWakeUps::forThisThread()
{
    if (const std::optional<SchedulingAttributes> attributes = attributesOfThisThread())
        askForSlice(*attributes, sliceNanoseconds);
}

} // namespace tavlo
