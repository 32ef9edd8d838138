// What this process was started as: the program file it runs and its arguments, from /proc/self.
#pragma once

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
};

} // namespace tavlo
