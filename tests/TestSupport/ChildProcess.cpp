/*
 * Finds a program on PATH and starts it in a process group of its own, with the caller's
 * descriptors put in place. Lookup and argument arrays are finished before the fork, because
 * allocating memory in the child could deadlock on a lock another thread held. A missing program
 * therefore throws in the parent, while a failed exec shows only as exit status 127.
 */
#include "TestSupport/ChildProcess.h"

#include "TestSupport/RunProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <stdexcept>

namespace tavlo::testing {

std::string resolveProgram(const std::string& name)
{
    if (name.find('/') != std::string::npos)
        return name;
    const char* path = std::getenv("PATH");
    std::stringstream folders(path ? path : "/usr/bin:/bin");
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        const std::string candidate = folder + "/" + name;
        if (access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    throw std::runtime_error("The program " + name + " is not installed (run scripts/install-deps.sh)");
}

pid_t spawnChild(const std::vector<std::string>& arguments, const std::vector<std::string>& environment, int input, int output, int error,
                 int extraDescriptor)
{
    const std::string program = resolveProgram(arguments.at(0));
    const std::vector<char*> argv = nullTerminated(arguments);
    const std::vector<char*> envp = nullTerminated(environment);
    const pid_t parent = getpid();
    const pid_t child = fork();
    if (child < 0)
        throw std::runtime_error(std::string("Cannot start a process: ") + std::strerror(errno));
    if (child == 0) {
        setpgid(0, 0);
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // The parent may have died before prctl took effect, and then no death signal would come;
        // a changed parent id reveals that.
        if (getppid() != parent)
            _exit(127);
        if (input >= 0)
            dup2(input, STDIN_FILENO);
        if (output >= 0)
            dup2(output, STDOUT_FILENO);
        // The copy made by dup2 lacks close-on-exec, so it survives the exec while the original
        // closes.
        if (error >= 0)
            dup2(error, STDERR_FILENO);
        // dup2 onto itself would keep the descriptor's close-on-exec.
        if (extraDescriptor == 3)
            fcntl(3, F_SETFD, 0);
        else if (extraDescriptor >= 0)
            dup2(extraDescriptor, 3);
        // Returns only on failure.
        execve(program.c_str(), argv.data(), envp.data());
        _exit(127);
    }
    // Also here, so the group exists whichever of the two runs first.
    setpgid(child, child);
    return child;
}

} // namespace tavlo::testing
