/*
 * Keeps a list of regular files opened in advance and answers later opens of them from it. add()
 * and addFolder() fill the list; serve() sorts it, shuts it to additions and installs a handler
 * for SIGSYS, the signal a seccomp filter can raise in place of a system call. A trapped open then
 * goes from onTrappedCall through answerOpen and find to privateCopy, and the new descriptor or a
 * negative errno is written where the interrupted code expects the call's result. The handler
 * reads the list without a lock, so the list must not change once serve() has run.
 */
#include "Platform/Sandbox/PreopenedFiles.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <ucontext.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>
#include <vector>

namespace tavlo::PreopenedFiles {
namespace {

// Far more than the fonts, recognition data and PDF character maps of a desktop.
constexpr std::size_t largestCount = 16384;

struct Entry {
    std::string path;
    int descriptor;
};

// Filled before serving, only read after.
std::vector<Entry>& entries()
{
    // Never freed, so a trapped open late in the process's exit still finds it. serve() calls this
    // before it installs the handler, so the allocation does not happen inside the handler.
    static std::vector<Entry>* listed = new std::vector<Entry>();
    return *listed;
}
bool serving = false;

// Gives a failure as a negative errno, the form in which the kernel itself returns it, so the
// handler can pass it straight on.
long raw(long number, long a = 0, long b = 0, long c = 0, long d = 0)
{
    const long result = ::syscall(number, a, b, c, d);
    return result < 0 ? -errno : result;
}

const Entry* find(const char* path)
{
    // strcmp and the < of std::string both order by unsigned bytes, so this search fits the sort
    // in serve(). It allocates nothing, which matters in a signal handler. Paths are compared as
    // spelled: "/a//b" does not find "/a/b".
    const std::vector<Entry>& listed = entries();
    const auto found = std::lower_bound(listed.begin(), listed.end(), path,
                                        [](const Entry& entry, const char* wanted) { return std::strcmp(entry.path.c_str(), wanted) < 0; });
    if (found == listed.end() || std::strcmp(found->path.c_str(), path) != 0)
        return nullptr;
    return &*found;
}

// The file's current content in a new memory file, positioned at its start; a negative errno
// when that cannot be made.
long privateCopy(const Entry& entry)
{
    // A new file for each open gives each its own position; duplicates of the listed descriptor
    // would share one.
    const long copy = raw(SYS_memfd_create, reinterpret_cast<long>("preopened"), MFD_CLOEXEC);
    if (copy < 0)
        return copy;
    // With an explicit offset neither sendfile nor pread moves the listed descriptor's position,
    // so opens on several threads do not disturb each other. If sendfile fails after 4096 bytes,
    // the buffered loop goes on from 4096.
    off_t offset = 0;
    bool copied = false;
    while (true) {
        const long sent = raw(SYS_sendfile, copy, entry.descriptor, reinterpret_cast<long>(&offset), 1L << 30);
        if (sent == -EINTR)
            continue;
        if (sent == 0) {
            copied = true;
            break;
        }
        if (sent < 0)
            break;
    }
    // Files that cannot be spliced (some of procfs) are copied through a buffer.
    while (!copied) {
        // Lies on the stack of the thread whose call was trapped, which needs room for these 64
        // KiB.
        char buffer[64 * 1024];
        const long got = raw(SYS_pread64, entry.descriptor, reinterpret_cast<long>(buffer), sizeof buffer, offset);
        if (got == -EINTR)
            continue;
        if (got < 0) {
            raw(SYS_close, copy);
            return got;
        }
        if (got == 0)
            break;
        for (long written = 0; written < got;) {
            const long put = raw(SYS_write, copy, reinterpret_cast<long>(buffer + written), got - written);
            if (put == -EINTR)
                continue;
            // A write of nothing counts as an error, since retrying it could loop forever.
            if (put <= 0) {
                raw(SYS_close, copy);
                return put < 0 ? put : -EIO;
            }
            written += put;
        }
        offset += got;
    }
    raw(SYS_lseek, copy, 0, SEEK_SET);
    return copy;
}

long answerOpen(int folder, const char* path, long flags)
{
    // Only absolute paths are listed, so the folder a relative one is taken from never matters.
    (void)folder;
    if (path == nullptr || path[0] != '/')
        return -EACCES;
    if ((flags & O_ACCMODE) != O_RDONLY || (flags & (O_CREAT | O_TRUNC | O_PATH)) != 0)
        return -EACCES;
    const Entry* entry = find(path);
    if (entry == nullptr)
        return -EACCES;
    if ((flags & O_DIRECTORY) != 0)
        return -ENOTDIR;
    return privateCopy(*entry);
}

void onTrappedCall(int, siginfo_t* info, void* context)
{
    // raw() changes errno when a call fails, and the interrupted code must find its own value
    // again.
    const int savedError = errno;
    auto* machine = static_cast<ucontext_t*>(context);
#if defined(__x86_64__)
    greg_t* registers = machine->uc_mcontext.gregs;
    // A trapped call other than an open is answered as if the kernel did not have it.
    long result = -ENOSYS;
    if (info->si_syscall == SYS_openat)
        result = answerOpen(static_cast<int>(registers[REG_RDI]), reinterpret_cast<const char*>(registers[REG_RSI]), registers[REG_RDX]);
    else if (info->si_syscall == SYS_open)
        result = answerOpen(AT_FDCWD, reinterpret_cast<const char*>(registers[REG_RDI]), registers[REG_RSI]);
    registers[REG_RAX] = result;
#elif defined(__aarch64__)
    auto* registers = machine->uc_mcontext.regs;
    long result = -ENOSYS;
    if (info->si_syscall == SYS_openat)
        result = answerOpen(static_cast<int>(registers[0]), reinterpret_cast<const char*>(registers[1]), static_cast<long>(registers[2]));
    registers[0] = static_cast<unsigned long>(result);
#else
#error "The answer to a trapped open is written for x86-64 and AArch64 only"
#endif
    errno = savedError;
}

// A desktop's fonts alone may outnumber the descriptors a process starts with.
void raiseDescriptorLimit()
{
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        ::setrlimit(RLIMIT_NOFILE, &limit);
    }
}

int openForReading(const std::filesystem::path& file)
{
    // O_NONBLOCK keeps the open of a FIFO from waiting for a writer; add() then turns it away as
    // not regular. O_NOFOLLOW refuses a link only as the last part of the path.
    constexpr int flags = O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY;
    int descriptor = ::open(file.c_str(), flags);
    if (descriptor < 0 && errno == EMFILE) {
        raiseDescriptorLimit();
        descriptor = ::open(file.c_str(), flags);
    }
    return descriptor;
}

} // namespace

bool add(const std::filesystem::path& file)
{
    if (serving || entries().size() >= largestCount || !file.is_absolute())
        return false;
    const int descriptor = openForReading(file);
    if (descriptor < 0)
        return false;
    struct stat status { };
    // Asked of the descriptor, not the path, so the file checked is the one kept.
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(descriptor);
        return false;
    }
    entries().push_back(Entry{file.string(), descriptor});
    return true;
}

std::size_t addFolder(const std::filesystem::path& folder, std::size_t largest)
{
    std::size_t added = 0;
    std::error_code error;
    for (std::filesystem::recursive_directory_iterator entry(folder, error), end; !error && entry != end && added < largest;
         entry.increment(error)) {
        // is_regular_file follows links, so links are tested for separately. Only files that add()
        // took count towards `largest`.
        if (entry->is_regular_file(error) && !entry->is_symlink(error) && add(entry->path()))
            ++added;
    }
    return added;
}

void serve()
{
    std::vector<Entry>& listed = entries();
    std::sort(listed.begin(), listed.end(), [](const Entry& one, const Entry& other) { return one.path < other.path; });
    const auto duplicates =
        std::unique(listed.begin(), listed.end(), [](const Entry& one, const Entry& other) { return one.path == other.path; });
    for (auto entry = duplicates; entry != listed.end(); ++entry)
        ::close(entry->descriptor);
    listed.erase(duplicates, listed.end());
    serving = true;
    struct sigaction action { };
    action.sa_sigaction = onTrappedCall;
    // SA_NODEFER leaves SIGSYS unblocked inside the handler: a call trapped there is answered too,
    // where a blocked signal would end the process.
    action.sa_flags = SA_SIGINFO | SA_NODEFER;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGSYS, &action, nullptr);
}

std::size_t count()
{
    return entries().size();
}

} // namespace tavlo::PreopenedFiles
