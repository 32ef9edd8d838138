// Running a program to its end for a test: spawned from an argument vector (never through a
// shell), fed a given standard input, with its output collected.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <utility>
#include <vector>

namespace tavlo::testing {

struct ProcessResult {
    int exitCode = -1; // -1 when the program was killed after the time limit or by a signal
    std::string output; // everything it wrote to standard output
    std::string errorOutput; // everything it wrote to standard error
};

struct ProcessOptions {
    std::string input;
    // Variables set for the program on top of this process's environment, replacing any of the
    // same name.
    std::vector<std::pair<std::string, std::string>> environment;
    // A program still running after this is killed.
    std::chrono::milliseconds limit = std::chrono::seconds(60);
};

// Runs the program (looked up in PATH) until it exits. Output goes to memory files, not pipes, so
// a program that leaves a background process holding its output (xclip -i serving a selection)
// returns when the foreground process exits. Throws when the program cannot be started.
ProcessResult runProcess(const std::vector<std::string>& arguments, const ProcessOptions& options = {});

// The standard output of a program that must succeed; throws with its error output when it fails.
std::string standardOutputOf(const std::vector<std::string>& arguments);

// This process's environment with the given variables set, replacing any of the same name, as
// "name=value" entries.
std::vector<std::string> environmentWith(const std::vector<std::pair<std::string, std::string>>& additions);

// The argument or environment vector of the texts, ending in a null pointer; valid while they live.
std::vector<char*> nullTerminated(const std::vector<std::string>& texts);

// Waits for a child with a time limit, killing it when the limit passes. Its exit code, or -1 when
// it was killed or did not exit normally.
int waitForChild(pid_t pid, std::chrono::milliseconds limit);

} // namespace tavlo::testing
