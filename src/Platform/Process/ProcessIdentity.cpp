// Reading a process's state and start time from /proc/<pid>/stat.
#include "Platform/Process/ProcessIdentity.h"

#include "Platform/Files/FileDescriptor.h"

#include <fcntl.h>
#include <unistd.h>

#include <charconv>
#include <string>
#include <string_view>

namespace tavlo {

namespace {

// The fields after the command name, which is in parentheses and may itself hold spaces and
// parentheses: the third field of the line (the state) is the first of them, the 22nd (the
// start time) the 20th.
constexpr std::size_t stateField = 0;
constexpr std::size_t startTimeField = 19;

std::optional<ProcessIdentity> readIdentity(pid_t pid)
{
    const FileDescriptor file = FileDescriptor::open("/proc/" + std::to_string(pid) + "/stat", O_RDONLY);
    if (!file.isOpen())
        return std::nullopt;
    const auto bytes = readAll(file.get(), 4096);
    if (!bytes)
        return std::nullopt;
    const std::string_view line(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    const std::size_t commandEnd = line.rfind(')');
    if (commandEnd == std::string_view::npos)
        return std::nullopt;
    std::string_view rest = line.substr(commandEnd + 1);
    for (std::size_t field = 0;; ++field) {
        const std::size_t start = rest.find_first_not_of(' ');
        if (start == std::string_view::npos)
            return std::nullopt;
        rest.remove_prefix(start);
        const std::string_view value = rest.substr(0, rest.find(' '));
        if (field == stateField && (value == "Z" || value == "X"))
            return std::nullopt;
        if (field == startTimeField) {
            std::uint64_t ticks = 0;
            const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), ticks);
            if (error != std::errc() || end != value.data() + value.size())
                return std::nullopt;
            return ProcessIdentity{pid, ticks};
        }
        rest.remove_prefix(value.size());
    }
}

} // namespace

std::optional<ProcessIdentity> ProcessIdentity::of(pid_t pid)
{
    if (pid <= 0)
        return std::nullopt;
    return readIdentity(pid);
}

ProcessIdentity ProcessIdentity::current()
{
    // Our own entry is always readable while we run.
    return readIdentity(::getpid()).value_or(ProcessIdentity{::getpid(), 0});
}

bool ProcessIdentity::isRunning() const
{
    const auto now = of(pid);
    return now && now->startTicks == startTicks;
}

} // namespace tavlo
