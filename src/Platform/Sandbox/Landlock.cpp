/*
 * Asks the kernel for its Landlock version, builds a ruleset that handles the rights listed here
 * for that version, and applies it without adding a rule, so all of them are denied. The
 * restriction cannot be lifted. It binds the calling thread and those it makes later, so the call
 * belongs before other threads start.
 */
#include "Platform/Sandbox/Landlock.h"

#include "Platform/Sandbox/SandboxError.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>

namespace tavlo::Landlock {
namespace {

// The kernel's interface, written out here: the system's headers may be older than its kernel.
constexpr long createRuleset = 444;
constexpr long restrictSelf = 446;
constexpr std::uint32_t askVersion = 1U << 0;

struct RulesetAttributes {
    std::uint64_t handledFileSystem;
    std::uint64_t handledNetwork; // ABI 4
    std::uint64_t scoped; // ABI 6
};

// Every file-system right of each ABI: 1 has bits 0 to 12, 2 adds refer, 3 truncate, 5 ioctl on
// devices.
std::uint64_t fileSystemRights(long version)
{
    // Version 1 gives 0x1FFF, versions 3 and 4 give 0x7FFF, version 5 gives 0xFFFF. The kernel
    // refuses a whole ruleset that names a right it does not know, hence the steps.
    std::uint64_t rights = (1ULL << 13) - 1;
    if (version >= 2)
        rights |= 1ULL << 13;
    if (version >= 3)
        rights |= 1ULL << 14;
    if (version >= 5)
        rights |= 1ULL << 15;
    return rights;
}

} // namespace

bool forbidFileSystem()
{
    const long version = ::syscall(createRuleset, nullptr, 0, askVersion);
    if (version < 1)
        return false;
    RulesetAttributes attributes{fileSystemRights(version), 0, 0};
    // The size covers only the fields the version has: 8 bytes below 4, 16 for 4 and 5, 24 from 6.
    std::size_t size = sizeof attributes.handledFileSystem;
    if (version >= 4) {
        attributes.handledNetwork = (1ULL << 0) | (1ULL << 1);
        size += sizeof attributes.handledNetwork;
    }
    if (version >= 6) {
        attributes.scoped = (1ULL << 0) | (1ULL << 1);
        size += sizeof attributes.scoped;
    }
    const long ruleset = ::syscall(createRuleset, &attributes, size, 0);
    if (ruleset < 0)
        throw SandboxError(std::string("Landlock refused the ruleset: ") + std::strerror(errno));
    const long restricted = ::syscall(restrictSelf, ruleset, 0);
    // Saved first, as close() may overwrite errno. Closing the ruleset does not undo the
    // restriction.
    const int error = errno;
    ::close(static_cast<int>(ruleset));
    if (restricted != 0)
        throw SandboxError(std::string("Landlock refused to restrict the process: ") + std::strerror(error));
    return true;
}

} // namespace tavlo::Landlock
