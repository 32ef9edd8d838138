/*
 * Names the helper's place in an installation and leaves the search for it to
 * OwnProgram::besideProgram.
 */
#include "Platform/MediaHelper/MediaHelperProgram.h"

#include "Platform/Process/OwnProgram.h"

namespace tavlo::MediaHelperProgram {

std::filesystem::path standardPath()
{
    return OwnProgram::besideProgram(std::filesystem::path("libexec") / "tavlo" / "tavlo-media-helper");
}

} // namespace tavlo::MediaHelperProgram
