#include "Platform/Sandbox/SystemCallFilter.h"

#include "Platform/Sandbox/SandboxError.h"

#include <sched.h>
#include <seccomp.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <memory>
#include <string>

namespace tavlo::SystemCallFilter {
namespace {

struct FilterDeleter {
    void operator()(void* filter) const { seccomp_release(filter); }
};
using Filter = std::unique_ptr<void, FilterDeleter>;

// What decoding, recognition and encoding need, found by tracing the helper over every kind of
// request.
// Laid out by hand: the calls stand in groups by what they serve, several to a line.
// clang-format off
constexpr std::array allowed{
    // Descriptors it holds.
    "read", "readv", "pread64", "preadv", "write", "writev", "pwrite64", "lseek", "close", "dup", "dup3", "fcntl", "fstat", "newfstatat",
    "statx", "fstatfs", "ftruncate", "fallocate", "sendfile", "memfd_create", "recvmsg", "sendmsg", "recvfrom", "sendto", "poll", "ppoll",
    "eventfd2", "pipe2", "getdents64",
    // Questions about paths, without opening them: libraries test for files they would open.
    "access", "faccessat", "faccessat2", "readlink", "readlinkat", "stat", "lstat",
    // Memory.
    "brk", "mmap", "munmap", "mremap", "mprotect", "madvise", "mlock", "munlock", "membarrier",
    // Where memory lies among the machine's nodes: the encoder sizes its thread pools by them.
    "get_mempolicy", "set_mempolicy", "mbind",
    // Threads and waiting.
    "futex", "set_robust_list", "get_robust_list", "rseq", "set_tid_address", "sched_yield", "sched_getaffinity", "sched_setaffinity",
    "sched_getparam", "sched_getscheduler", "getcpu", "getpriority", "nanosleep", "clock_nanosleep", "clock_gettime", "clock_getres", "gettimeofday",
    "time", "restart_syscall",
    // Signals, its own only (kill and tgkill are limited to itself below).
    "rt_sigaction", "rt_sigprocmask", "rt_sigreturn", "sigaltstack", "rt_sigtimedwait",
    // Who and what it is.
    "getpid", "gettid", "getppid", "getuid", "geteuid", "getgid", "getegid", "getresuid", "getresgid", "uname", "sysinfo", "getrusage",
    "getrlimit", "prctl", "arch_prctl", "getrandom", "umask",
    // Ending.
    "exit", "exit_group",
};
// clang-format on

void rule(void* filter, std::uint32_t action, int call, const std::string& name, unsigned count = 0,
          const scmp_arg_cmp* conditions = nullptr)
{
    const int failure =
        count == 0 ? seccomp_rule_add(filter, action, call, 0) : seccomp_rule_add_array(filter, action, call, count, conditions);
    if (failure != 0)
        throw SandboxError("The system call filter could not take its rule for " + name + ": " + std::strerror(-failure));
}

void allow(void* filter, const char* name)
{
    const int call = seccomp_syscall_resolve_name(name);
    // A call this machine does not have (stat on AArch64) needs no rule.
    if (call != __NR_SCMP_ERROR)
        rule(filter, SCMP_ACT_ALLOW, call, name);
}

void deny(void* filter, const char* name, int error)
{
    const int call = seccomp_syscall_resolve_name(name);
    if (call != __NR_SCMP_ERROR)
        rule(filter, SCMP_ACT_ERRNO(static_cast<std::uint32_t>(error)), call, name);
}

void allowWhen(void* filter, const char* name, const scmp_arg_cmp& condition)
{
    rule(filter, SCMP_ACT_ALLOW, seccomp_syscall_resolve_name(name), name, 1, &condition);
}

} // namespace

void install(bool opensArePreopened, int processorTimer)
{
    const Filter filter(seccomp_init(SCMP_ACT_KILL_PROCESS));
    if (!filter)
        throw SandboxError("The system call filter could not be made");
    for (const char* name : allowed)
        allow(filter.get(), name);

    // Threads, never processes.
    allowWhen(filter.get(), "clone", SCMP_A0(SCMP_CMP_MASKED_EQ, CLONE_THREAD, CLONE_THREAD));
    deny(filter.get(), "clone3", ENOSYS);
    // Signals to itself: abort(3), a thread's own raise, the runtime's own signals.
    const auto self = static_cast<scmp_datum_t>(::getpid());
    allowWhen(filter.get(), "kill", SCMP_A0(SCMP_CMP_EQ, self));
    allowWhen(filter.get(), "tgkill", SCMP_A0(SCMP_CMP_EQ, self));
    // Its own limits only, by process id 0 or its own: set, they only come down, as their hard
    // values are their soft ones and no capability lets it raise a hard one.
    allowWhen(filter.get(), "prlimit64", SCMP_A0(SCMP_CMP_EQ, 0));
    allowWhen(filter.get(), "prlimit64", SCMP_A0(SCMP_CMP_EQ, self));
    allow(filter.get(), "setrlimit");
    // The processor-time timer of each request, and no other timer.
    allowWhen(filter.get(), "timer_settime", SCMP_A0(SCMP_CMP_EQ, static_cast<scmp_datum_t>(processorTimer)));
    // A thread may lower its own priority (the encoder's workers do), no other process's.
    allowWhen(filter.get(), "setpriority", SCMP_A1(SCMP_CMP_EQ, 0));

    const std::uint32_t opening = opensArePreopened ? SCMP_ACT_TRAP : SCMP_ACT_ERRNO(EACCES);
    for (const char* name : {"open", "openat", "creat"}) {
        const int call = seccomp_syscall_resolve_name(name);
        if (call != __NR_SCMP_ERROR)
            rule(filter.get(), std::string(name) == "creat" ? SCMP_ACT_ERRNO(EACCES) : opening, call, name);
    }
    deny(filter.get(), "openat2", ENOSYS);
    for (const char* name :
         {"socket", "socketpair", "connect", "bind", "listen", "accept", "accept4", "execve", "execveat", "fork", "vfork"})
        deny(filter.get(), name, EPERM);
    deny(filter.get(), "ioctl", ENOTTY);

    if (const int failure = seccomp_load(filter.get()); failure != 0)
        throw SandboxError(std::string("The system call filter could not be loaded: ") + std::strerror(-failure));
}

} // namespace tavlo::SystemCallFilter
