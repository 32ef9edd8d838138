#include "Platform/Desktop/DesktopSession.h"

#include <cstdlib>

namespace tavlo {

bool currentDesktopIs(std::string_view currentDesktop, std::string_view desktop)
{
    while (!currentDesktop.empty()) {
        const std::size_t colon = currentDesktop.find(':');
        if (currentDesktop.substr(0, colon) == desktop)
            return true;
        currentDesktop = colon == std::string_view::npos ? std::string_view() : currentDesktop.substr(colon + 1);
    }
    return false;
}

std::optional<std::filesystem::path> userConfigFile(std::string_view name)
{
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config != nullptr && *config == '/')
        return std::filesystem::path(config) / name;
    if (const char* home = std::getenv("HOME"); home != nullptr && *home == '/')
        return std::filesystem::path(home) / ".config" / name;
    return std::nullopt;
}

} // namespace tavlo
