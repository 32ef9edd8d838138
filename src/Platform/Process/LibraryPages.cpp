#include "Platform/Process/LibraryPages.h"

#include "Platform/Process/LoadedLibraries.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#ifndef MADV_PAGEOUT
#define MADV_PAGEOUT 21
#endif

namespace tavlo::LibraryPages {

std::size_t pageOut(std::span<const std::string_view> fileNamePrefixes)
{
    std::ifstream maps("/proc/self/maps");
    std::size_t advised = 0;
    for (std::string line; std::getline(maps, line);) {
        // start-end perms offset device inode path
        std::istringstream fields(line);
        std::string range, permissions, offset, device, inode, path;
        fields >> range >> permissions >> offset >> device >> inode >> path;
        if (path.empty() || path.front() != '/' || permissions.size() < 2 || permissions[1] == 'w')
            continue;
        const std::string_view name = std::string_view(path).substr(path.rfind('/') + 1);
        if (std::none_of(fileNamePrefixes.begin(), fileNamePrefixes.end(),
                         [&](std::string_view prefix) { return name.starts_with(prefix); }))
            continue;
        const std::size_t dash = range.find('-');
        const std::uintptr_t start = std::stoull(range.substr(0, dash), nullptr, 16);
        const std::uintptr_t end = std::stoull(range.substr(dash + 1), nullptr, 16);
        // A kernel without MADV_PAGEOUT refuses it; the pages then stay until memory runs short.
        if (::madvise(reinterpret_cast<void*>(start), end - start, MADV_PAGEOUT) == 0)
            advised += end - start;
    }
    return advised;
}

std::size_t pageOutWithTheirDependencies(std::span<const std::string_view> fileNamePrefixes)
{
    // A library's mapping is named after its file, which extends the name it was loaded by
    // ("libvips.so.42" is "libvips.so.42.16.1"), so the loaded names serve as prefixes.
    const std::vector<std::string> names = LoadedLibraries::broughtInOnlyBy(LoadedLibraries::current(), fileNamePrefixes);
    const std::vector<std::string_view> prefixes(names.begin(), names.end());
    return pageOut(prefixes);
}

} // namespace tavlo::LibraryPages
