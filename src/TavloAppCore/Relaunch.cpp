/*
 * Builds and launches the waiting shell: start() prepares the program's argument list and
 * command() puts the shell, the script and the process id in front of it.
 */
#include "TavloAppCore/Relaunch.h"

#include "Platform/Process/ChildProcess.h"
#include "Platform/Process/OwnProgram.h"
#include "TavloAppCore/LaunchCommandLine.h"

#include <unistd.h>

namespace tavlo {

namespace {

// $1 is the process id to outlive; what follows is the program and its arguments.
constexpr const char* script = "pid=$1; shift; while kill -0 \"$pid\" 2>/dev/null; do sleep 0.2; done; exec \"$@\"";

} // namespace

std::vector<std::string> Relaunch::command(pid_t pid, const std::vector<std::string>& program)
{
    // After -c and the script, sh takes the next word as $0, so the process id lands in $1; once
    // that is shifted away, "$@" is exactly the program and its arguments.
    std::vector<std::string> command{"/bin/sh", "-c", script, "tavlo-relaunch", std::to_string(pid)};
    command.insert(command.end(), program.begin(), program.end());
    return command;
}

void Relaunch::start()
{
    std::vector<std::string> program = LaunchCommandLine::withoutLinks(OwnProgram::arguments());
    const std::string executable = OwnProgram::executableToStart();
    // The first element is the name this run was called by, so it is replaced; an empty list has
    // no front() to assign to.
    if (program.empty())
        program.push_back(executable);
    else
        program.front() = executable;
    ChildProcess::startDetached(command(::getpid(), program));
}

} // namespace tavlo
