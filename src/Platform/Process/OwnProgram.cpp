/*
 * Answers from two entries of /proc/self: the exe link for the program's path and cmdline for its
 * arguments. Nothing is cached, so a call made after the program file was replaced sees the
 * changed link.
 */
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
    // readlink adds no terminating zero and returns the length, so the buffer is cut to it; a
    // failure (-1) gives an empty path.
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
            // A moved-from string has an unspecified value, so it is emptied before the next
            // argument is gathered.
            current.clear();
        } else {
            current.push_back(static_cast<char>(byte));
        }
    }
    return arguments;
}

std::filesystem::path OwnProgram::besideProgram(const std::filesystem::path& relative)
{
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    // For /usr/bin/x the folders tried are /usr/bin, /usr and /, in that order. The parent of the
    // root is the root itself, so the comparison with root_path ends the climb.
    for (std::filesystem::path folder = program.parent_path(); !error && !folder.empty(); folder = folder.parent_path()) {
        std::filesystem::path candidate = folder / relative;
        std::error_code missing;
        if (std::filesystem::is_regular_file(candidate, missing))
            return candidate;
        if (folder == folder.root_path())
            break;
    }
    return program.parent_path().parent_path() / relative;
}

} // namespace tavlo
