// Starting this program again once this process has ended: after a restore was staged, or when
// the user asks for a relaunch after changing the language.
//
// A small shell, started in a session of its own so it outlives us, polls every 0.2 s until our
// process id is gone, then runs our program file with our options. The links this run was
// started with are left out: they were followed once, and a pause or a queue step must not run
// again because the language changed. The script is fixed text; the
// process id, the program and the arguments reach it only as arguments, never spliced into it, so
// no path or argument can change what the shell does. The caller then quits the normal way.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace tavlo {

struct Relaunch {
    // The command that waits for `pid` to end and then runs `program` (the first of `program`).
    static std::vector<std::string> command(pid_t pid, const std::vector<std::string>& program);
    // Starts that command for this process: its program file (the upgraded one, after an upgrade)
    // with its arguments less its links. Throws ChildProcessError when the shell cannot be started.
    static void start();
};

} // namespace tavlo
