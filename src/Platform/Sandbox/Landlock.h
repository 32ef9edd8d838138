// Landlock (Linux 5.13 and later): the process and every thread it makes lose all access to the
// file system that the kernel lets a ruleset take away, TCP binding and connecting where the
// kernel handles networks (ABI 4), and abstract Unix sockets and signals beyond the process
// where it scopes them (ABI 6). Descriptors opened before keep working.
#pragma once

namespace tavlo::Landlock {

// Restricts the calling process; false when the kernel has no Landlock (nothing changes then).
// Throws SandboxError when the kernel has it and refuses the restriction. Needs no_new_privs.
bool forbidFileSystem();

} // namespace tavlo::Landlock
