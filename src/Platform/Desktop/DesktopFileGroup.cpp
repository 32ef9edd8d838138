#include "Platform/Desktop/DesktopFileGroup.h"

#include "Platform/Files/FileDescriptor.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

namespace tavlo {
namespace {

// The whole file, opened without waiting on a FIFO or a device and read only when it is regular.
std::optional<std::string> regularFileText(const std::filesystem::path& file, std::uintmax_t maximumBytes)
{
    const FileDescriptor descriptor = FileDescriptor::open(file, O_RDONLY | O_NONBLOCK);
    struct stat status { };
    if (!descriptor.isOpen() || fstat(descriptor.get(), &status) != 0 || !S_ISREG(status.st_mode)
        || static_cast<std::uintmax_t>(status.st_size) > maximumBytes)
        return std::nullopt;
    const std::optional<std::vector<std::uint8_t>> bytes = readAll(descriptor.get(), static_cast<std::size_t>(maximumBytes));
    if (!bytes)
        return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

} // namespace

std::optional<std::map<std::string, DesktopFileEntries>> readDesktopFileGroups(const std::filesystem::path& file,
                                                                               std::uintmax_t maximumBytes)
{
    const std::optional<std::string> text = regularFileText(file, maximumBytes);
    if (!text)
        return std::nullopt;
    std::map<std::string, DesktopFileEntries> groups;
    DesktopFileEntries* current = nullptr;
    std::string_view rest = *text;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty() || line.front() == '#')
            continue;
        if (line.front() == '[') {
            current = line.back() == ']' ? &groups[std::string(line.substr(1, line.size() - 2))] : nullptr;
            continue;
        }
        const std::size_t equals = line.find('=');
        if (current == nullptr || equals == std::string_view::npos)
            continue;
        std::string_view key = line.substr(0, equals);
        std::string_view value = line.substr(equals + 1);
        while (!key.empty() && key.back() == ' ')
            key.remove_suffix(1);
        while (!value.empty() && value.front() == ' ')
            value.remove_prefix(1);
        (*current)[std::string(key)] = std::string(value);
    }
    return groups;
}

std::optional<DesktopFileEntries> readDesktopFileGroup(const std::filesystem::path& file, std::string_view group,
                                                       std::uintmax_t maximumBytes)
{
    std::optional<std::map<std::string, DesktopFileEntries>> groups = readDesktopFileGroups(file, maximumBytes);
    if (!groups)
        return std::nullopt;
    const auto found = groups->find(std::string(group));
    return found == groups->end() ? DesktopFileEntries{} : std::move(found->second);
}

} // namespace tavlo
