#include "Platform/Sandbox/Sandbox.h"

#include "Platform/Files/FileDescriptor.h"
#include "Platform/Sandbox/Landlock.h"
#include "Platform/Sandbox/PreopenedFiles.h"
#include "Platform/Sandbox/SandboxError.h"
#include "Platform/Sandbox/SystemCallFilter.h"

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/resource.h>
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

} // namespace

Entered enter(const Settings& settings)
{
    const rlim_t addressSpace = mappedBytes() + settings.addressSpaceBytes;
    setLimit(RLIMIT_AS, addressSpace, addressSpace, "address-space");
    setLimit(RLIMIT_CORE, 0, 0, "core-file");
    if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0)
        fail("No new privileges could not be set");
    Entered entered;
    entered.landlock = Landlock::forbidFileSystem();
    const bool preopened = PreopenedFiles::count() > 0;
    if (preopened)
        PreopenedFiles::serve();
    SystemCallFilter::install(preopened);
    return entered;
}

void limitProcessorTime(std::chrono::seconds allowance)
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    const auto used = static_cast<rlim_t>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) + 1;
    // The hard limit stays open: lowered once, it could not be raised for the next request.
    setLimit(RLIMIT_CPU, used + static_cast<rlim_t>(allowance.count()), RLIM_INFINITY, "processor-time");
}

} // namespace tavlo::Sandbox
