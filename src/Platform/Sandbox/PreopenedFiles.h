// Files a sandboxed process may still read once it can open nothing: the data and fonts its
// libraries load lazily, opened for reading before the sandbox closes, then handed out again
// when the process's own code asks for exactly those paths.
//
// The system call filter turns every open(2) and openat(2) into a SIGSYS that this handler
// answers: an absolute path listed here, opened read-only, gets a private copy of the file's
// current content in a memory file of its own (its own position, nothing shared with another
// opener, the original never reachable for writing); anything else fails with EACCES. A procfs
// file (/proc/loadavg) reads fresh at every open, as it would without the sandbox.
//
// Listing happens before serving starts, on one thread; afterwards the table is only read, by
// the handler on whichever thread opens, and only async-signal-safe calls are made.
#pragma once

#include <cstddef>
#include <filesystem>

namespace tavlo::PreopenedFiles {

// Opens the file for reading now and lists it under its absolute path as given; false when it
// cannot be opened as a regular file or the table is full.
bool add(const std::filesystem::path& file);
// Adds every regular file below the folder (links not followed), at most `largest` of them;
// returns how many it added.
std::size_t addFolder(const std::filesystem::path& folder, std::size_t largest);

// Installs the SIGSYS handler that answers the trapped opens; from then on nothing is added.
void serve();

// How many files are listed.
std::size_t count();

} // namespace tavlo::PreopenedFiles
