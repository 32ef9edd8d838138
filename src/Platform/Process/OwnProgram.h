// What this process was started as: the program file it runs and its arguments, from /proc/self.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tavlo {

struct OwnProgram {
    // The program file as the kernel names it. A file that was replaced or deleted while we run
    // (an upgrade) reads with " (deleted)" after its path, so another copy of the program can tell
    // that this one runs old code.
    static std::string executable();
    // Where to start this program again: the path of `executable` without " (deleted)", which is
    // where an upgrade put the new file.
    static std::string executableToStart();
    // The command line, the program name first.
    static std::vector<std::string> arguments();
    // `relative` (libexec/tavlo/..., lib/tavlo/...) in the nearest folder above the running program that has it,
    // so that an installed program finds its own prefix's file and a program of a build tree (the
    // application, a test) finds the build's. When none has it, where it would lie beside an
    // installed program, so that opening it fails and says where it was looked for.
    static std::filesystem::path besideProgram(const std::filesystem::path& relative);
};

} // namespace tavlo
