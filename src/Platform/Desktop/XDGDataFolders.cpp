#include "Platform/Desktop/XDGDataFolders.h"

#include <cstdlib>
#include <sstream>
#include <string>

namespace tavlo {

std::vector<std::filesystem::path> xdgDataFolders(const std::filesystem::path& subfolder)
{
    std::vector<std::filesystem::path> folders;
    if (const char* dataHome = std::getenv("XDG_DATA_HOME"); dataHome && *dataHome)
        folders.emplace_back(std::filesystem::path(dataHome) / subfolder);
    else if (const char* home = std::getenv("HOME"); home && *home)
        folders.emplace_back(std::filesystem::path(home) / ".local/share" / subfolder);
    const char* dataDirs = std::getenv("XDG_DATA_DIRS");
    std::stringstream list(dataDirs && *dataDirs ? dataDirs : "/usr/local/share:/usr/share");
    std::string folder;
    while (std::getline(list, folder, ':'))
        if (!folder.empty())
            folders.emplace_back(std::filesystem::path(folder) / subfolder);
    return folders;
}

} // namespace tavlo
