#include "Platform/Sandbox/Sandbox.h"

#include "Platform/Files/FileDescriptor.h"
#include "Platform/Sandbox/Landlock.h"
#include "Platform/Sandbox/PreopenedFiles.h"
#include "Platform/Sandbox/SandboxError.h"
#include "Platform/Sandbox/SystemCallFilter.h"

#include <fcntl.h>
#include <linux/capability.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace tavlo::Sandbox {
namespace {

[[noreturn]] void fail(const std::string& step)
{
    throw SandboxError(step + ": " + std::strerror(errno));
}

void setLimit(int resource, rlim_t soft, rlim_t hard, const char* name)
{
    const rlimit limit{soft, hard};
    if (::setrlimit(resource, &limit) != 0)
        fail(std::string("The ") + name + " limit could not be set");
}

// The address space mapped now, from /proc/self/statm (in pages).
std::uint64_t mappedBytes()
{
    const FileDescriptor statm = FileDescriptor::open("/proc/self/statm", O_RDONLY);
    const std::optional<std::vector<std::uint8_t>> text = statm.isOpen() ? readAll(statm.get(), 4096) : std::nullopt;
    if (!text)
        fail("The mapped address space could not be read");
    std::uint64_t pages = 0;
    for (const std::uint8_t digit : *text) {
        if (digit < '0' || digit > '9')
            break;
        pages = pages * 10 + (digit - '0');
    }
    return pages * static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
}

// Every limit's hard value comes down to its soft one, so that no limit can be raised again: the
// system call filter lets the process set its own limits, and the kernel lets it raise a soft
// limit up to its hard one, a hard one not at all without CAP_SYS_RESOURCE.
void fixLimits()
{
    for (int resource = 0; resource < RLIM_NLIMITS; ++resource) {
        rlimit limit{};
        if (::getrlimit(resource, &limit) != 0)
            fail("The limit " + std::to_string(resource) + " could not be read");
        if (limit.rlim_max != limit.rlim_cur)
            setLimit(resource, limit.rlim_cur, limit.rlim_cur, "hard");
    }
}

// A process started as root, or given capabilities, loses them all: the ambient ones, the
// bounding set (while it may still drop from it), the inheritable, permitted and effective ones.
void dropCapabilities()
{
    if (::prctl(PR_CAP_AMBIENT, PR_CAP_AMBIENT_CLEAR_ALL, 0, 0, 0) != 0 && errno != EINVAL)
        fail("The ambient capabilities could not be cleared");
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct held[_LINUX_CAPABILITY_U32S_3] = {};
    if (::syscall(SYS_capget, &header, held) != 0)
        fail("The capabilities could not be read");
    // Dropping from the bounding set takes CAP_SETPCAP; a process without it gains nothing from
    // the set, as it runs no program and may gain no privileges.
    if ((held[CAP_TO_INDEX(CAP_SETPCAP)].effective & CAP_TO_MASK(CAP_SETPCAP)) != 0) {
        for (int capability = 0; ::prctl(PR_CAPBSET_READ, capability, 0, 0, 0) >= 0; ++capability)
            if (::prctl(PR_CAPBSET_DROP, capability, 0, 0, 0) != 0)
                fail("The capability " + std::to_string(capability) + " could not be dropped from the bounding set");
    }
    __user_cap_data_struct none[_LINUX_CAPABILITY_U32S_3] = {};
    if (::syscall(SYS_capset, &header, none) != 0)
        fail("The capabilities could not be dropped");
}

// The kernel's timer of the process's processor time, made before the filter closes and the one
// timer it may set afterwards; -1 until made.
int processorTimer = -1;

void makeProcessorTimer()
{
    sigevent event{};
    event.sigev_notify = SIGEV_SIGNAL;
    event.sigev_signo = SIGXCPU;
    int timer = -1;
    if (::syscall(SYS_timer_create, CLOCK_PROCESS_CPUTIME_ID, &event, &timer) != 0)
        fail("The processor-time timer could not be made");
    processorTimer = timer;
}

} // namespace

Entered enter(const Settings& settings)
{
    const rlim_t addressSpace = mappedBytes() + settings.addressSpaceBytes;
    setLimit(RLIMIT_AS, addressSpace, addressSpace, "address-space");
    setLimit(RLIMIT_CORE, 0, 0, "core-file");
    fixLimits();
    makeProcessorTimer();
    dropCapabilities();
    if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0)
        fail("No new privileges could not be set");
    Entered entered;
    entered.landlock = Landlock::forbidFileSystem();
    const bool preopened = PreopenedFiles::count() > 0;
    if (preopened)
        PreopenedFiles::serve();
    SystemCallFilter::install(preopened, processorTimer);
    return entered;
}

void limitProcessorTime(std::chrono::seconds allowance)
{
    // A timer, not the processor-time limit: the limit counts all the time used since the
    // process began, so a limit for the next request would have to be raised, and no limit may be.
    const itimerspec due{{0, 0}, {static_cast<time_t>(allowance.count()), 0}};
    if (processorTimer < 0 || ::syscall(SYS_timer_settime, processorTimer, 0, &due, nullptr) != 0)
        fail("The processor-time timer could not be set");
}

} // namespace tavlo::Sandbox
