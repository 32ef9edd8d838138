// The confinement a process enters before it reads anything from outside, for the rest of its
// life: resource limits that can only come down, no capabilities (not even when it was started as
// root), no new privileges, no file system (Landlock, where the kernel has it) and a system call
// filter under which it can only work on the descriptors it already holds. Whatever
// its libraries load lazily must be loaded, or listed with PreopenedFiles, before it enters.
#pragma once

#include <chrono>
#include <cstdint>

namespace tavlo::Sandbox {

struct Settings {
    // The address space the process may map beyond what it maps as it enters (its libraries, its
    // threads, the sanitizers' reservations in a test build): the bound of everything it
    // allocates afterwards.
    std::uint64_t addressSpaceBytes = 0;
};

struct Entered {
    // Whether the kernel took the Landlock restriction.
    bool landlock = false;
};

// Throws SandboxError naming the step that failed; a process that could not enter must not go on.
Entered enter(const Settings& settings);

// Ends the process with SIGXCPU once it has used `allowance` more processor time, all its threads
// together, than it has now. Called again before each piece of work, after `enter`.
void limitProcessorTime(std::chrono::seconds allowance);

} // namespace tavlo::Sandbox
