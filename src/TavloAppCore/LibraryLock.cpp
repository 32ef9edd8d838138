#include "TavloAppCore/LibraryLock.h"

#include "TavloSupport/DecimalInteger.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <sstream>
#include <string_view>
#include <system_error>

namespace tavlo {

namespace {

// Far more than the three lines a holder writes: a bigger file is read no further.
constexpr std::size_t holderRecordLimit = 4096;

std::string environmentText(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

std::string record(const LibraryLock::Holder& holder)
{
    std::string text;
    if (holder.pid)
        text += "pid=" + std::to_string(*holder.pid) + "\n";
    text += "display=" + holder.display + "\n";
    text += "host=" + holder.host + "\n";
    return text;
}

LibraryLock::Holder holderIn(int descriptor)
{
    LibraryLock::Holder holder;
    if (::lseek(descriptor, 0, SEEK_SET) != 0)
        return holder;
    const auto bytes = readAll(descriptor, holderRecordLimit);
    if (!bytes)
        return holder;
    std::istringstream lines(std::string(bytes->begin(), bytes->end()));
    for (std::string line; std::getline(lines, line);) {
        const auto equals = line.find('=');
        if (equals == std::string::npos)
            continue;
        const std::string_view key = std::string_view(line).substr(0, equals);
        const std::string value = line.substr(equals + 1);
        if (key == "pid") {
            if (const auto pid = decimalInteger(value); pid && *pid > 0 && *pid <= INT_MAX)
                holder.pid = static_cast<pid_t>(*pid);
        } else if (key == "display") {
            holder.display = value;
        } else if (key == "host") {
            holder.host = value;
        }
    }
    return holder;
}

// The lock file, opened for writing where the folder allows it and else for reading, which
// flock takes as well.
FileDescriptor openLockFile(const std::filesystem::path& supportFolder)
{
    std::error_code ignored;
    if (!std::filesystem::exists(supportFolder, ignored) && std::filesystem::create_directories(supportFolder, ignored))
        std::filesystem::permissions(supportFolder, std::filesystem::perms::owner_all, ignored);
    const std::filesystem::path file = supportFolder / LibraryLock::fileName;
    FileDescriptor descriptor = FileDescriptor::open(file, O_RDWR | O_CREAT | O_NOFOLLOW, S_IRUSR | S_IWUSR);
    if (!descriptor.isOpen())
        descriptor = FileDescriptor::open(file, O_RDONLY | O_NOFOLLOW);
    return descriptor;
}

} // namespace

LibraryLock::Holder LibraryLock::Holder::current()
{
    Holder holder;
    holder.pid = ::getpid();
    holder.display = environmentText("DISPLAY");
    if (holder.display.empty())
        holder.display = environmentText("WAYLAND_DISPLAY");
    char host[HOST_NAME_MAX + 1] = {};
    if (::gethostname(host, sizeof host - 1) == 0)
        holder.host = host;
    return holder;
}

std::variant<LibraryLock, LibraryLock::Holder> LibraryLock::take(const std::filesystem::path& supportFolder, const Holder& self)
{
    FileDescriptor file = openLockFile(supportFolder);
    if (!file.isOpen())
        return LibraryLock(FileDescriptor());
    int result = 0;
    do {
        result = ::flock(file.get(), LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        if (errno == EWOULDBLOCK)
            return holderIn(file.get());
        // A file system without locks (ENOLCK) cannot keep two processes apart; it is used as
        // it could be before.
        return LibraryLock(FileDescriptor());
    }
    // Written in place while locked: whoever reads it holds no lock and may, at worst, read it
    // half written and name less of the holder.
    if (::ftruncate(file.get(), 0) == 0) {
        const std::string text = record(self);
        (void)::pwrite(file.get(), text.data(), text.size(), 0);
    }
    return LibraryLock(std::move(file));
}

} // namespace tavlo
