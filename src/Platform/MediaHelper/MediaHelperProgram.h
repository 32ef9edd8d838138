// Where the media helper's program lies: libexec/tavlo/tavlo-media-helper in the nearest folder
// above the running program that has one, so that an installed application finds its own prefix's
// helper and a program of a build tree (the application, a test) finds the build's.
#pragma once

#include <filesystem>

namespace tavlo::MediaHelperProgram {

// The helper beside this program; a path that does not exist when there is none, so that
// starting it fails and says where it was looked for.
std::filesystem::path standardPath();

} // namespace tavlo::MediaHelperProgram
