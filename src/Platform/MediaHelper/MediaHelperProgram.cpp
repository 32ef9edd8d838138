#include "Platform/MediaHelper/MediaHelperProgram.h"

#include <system_error>

namespace tavlo::MediaHelperProgram {
namespace {

const std::filesystem::path relativePath = std::filesystem::path("libexec") / "tavlo" / "tavlo-media-helper";

} // namespace

std::filesystem::path standardPath()
{
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    for (std::filesystem::path folder = executable.parent_path(); !error && !folder.empty(); folder = folder.parent_path()) {
        std::filesystem::path helper = folder / relativePath;
        std::error_code missing;
        if (std::filesystem::is_regular_file(helper, missing))
            return helper;
        if (folder == folder.root_path())
            break;
    }
    return executable.parent_path().parent_path() / relativePath;
}

} // namespace tavlo::MediaHelperProgram
