#include "Platform/Process/OwnProgram.h"

#include "Platform/Files/FileDescriptor.h"

#include <fcntl.h>
#include <unistd.h>

#include <climits>
#include <string_view>

namespace tavlo {

std::string OwnProgram::executable()
{
    std::string path(PATH_MAX, '\0');
    const ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size());
    path.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
    return path;
}

std::string OwnProgram::executableToStart()
{
    constexpr std::string_view deleted = " (deleted)";
    std::string path = executable();
    if (path.size() > deleted.size() && std::string_view(path).substr(path.size() - deleted.size()) == deleted)
        path.resize(path.size() - deleted.size());
    return path;
}

std::vector<std::string> OwnProgram::arguments()
{
    std::vector<std::string> arguments;
    const FileDescriptor file = FileDescriptor::open("/proc/self/cmdline", O_RDONLY);
    if (!file.isOpen())
        return arguments;
    const auto bytes = readAll(file.get(), 16 * 1024 * 1024);
    if (!bytes)
        return arguments;
    std::string current;
    for (const std::uint8_t byte : *bytes) {
        if (byte == 0) {
            arguments.push_back(std::move(current));
            current.clear();
        } else {
            current.push_back(static_cast<char>(byte));
        }
    }
    return arguments;
}

} // namespace tavlo
