// The system calls a sandboxed decoder may make, as a seccomp filter (libseccomp).
//
// Allowed: reading and writing descriptors it already holds (its socket, the inputs passed over
// it, memory files), memory, threads (clone with CLONE_THREAD only), futexes, signals to itself,
// clocks and sleeps, its own resource usage, its own limits (which the kernel lets it only lower
// once their hard values are its soft ones; another process's are neither read nor set), the one
// processor-time timer it made before, and the harmless questions libraries ask (uname, sysinfo,
// the scheduler's processors). Denied with an error, so that a
// library that tries fails gracefully: every open (answered by PreopenedFiles when it serves,
// else EACCES), sockets of any kind, running a program, ioctl (ENOTTY: no terminal here) and
// clone3 (ENOSYS, so that threads are made with clone, whose flags the filter can read). Any
// other call ends the process at once with SIGSYS.
#pragma once

namespace tavlo::SystemCallFilter {

// Loads the filter for the calling process's every thread, now and later; throws SandboxError.
// Needs no_new_privs set first. `processorTimer` is the kernel's id of the timer it may set.
void install(bool opensArePreopened, int processorTimer);

} // namespace tavlo::SystemCallFilter
