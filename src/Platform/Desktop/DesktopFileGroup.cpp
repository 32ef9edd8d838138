#include "Platform/Desktop/DesktopFileGroup.h"

#include <fstream>
#include <system_error>

namespace tavlo {

std::optional<std::map<std::string, std::string>> readDesktopFileGroup(const std::filesystem::path& file,
                                                                      std::string_view group,
                                                                      std::uintmax_t maximumBytes)
{
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error || size > maximumBytes)
        return std::nullopt;
    std::ifstream stream(file);
    if (!stream)
        return std::nullopt;

    const std::string header = "[" + std::string(group) + "]";
    std::map<std::string, std::string> entries;
    std::string line;
    bool inGroup = false;
    while (std::getline(stream, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line.front() == '#')
            continue;
        if (line.front() == '[') {
            inGroup = line == header;
            continue;
        }
        if (!inGroup)
            continue;
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos)
            continue;
        std::string key = line.substr(0, equals);
        std::string value = line.substr(equals + 1);
        while (!key.empty() && key.back() == ' ')
            key.pop_back();
        value.erase(0, value.find_first_not_of(' '));
        entries[std::move(key)] = std::move(value);
    }
    return entries;
}

} // namespace tavlo
