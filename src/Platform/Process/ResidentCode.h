// The program's own code and read-only data that this process holds mapped.
//
// A launch runs through much of the program once (building the models, the windows, the
// catalogues' first look-ups), and every page it touched stays mapped, with the kernel's
// fault-around mapping the pages beside each one: at rest the program file counted 14.8 of its
// 16.6 MiB of code as resident, though the idle process runs almost none of it. Those pages are
// never written, so letting go of the mappings loses nothing: the file's pages stay in the page
// cache, the next use maps them again with a minor fault, and only what runs after the release
// comes back.
#pragma once

#include <cstddef>

namespace tavlo::ResidentCode {

// Drops this process's mappings of the program file's pages that are never written (its code,
// read-only data, symbol and unwind tables), leaving the relocated and writable ones alone. Does
// nothing while a debugger is attached, whose breakpoints live in private copies of code pages.
// Returns the bytes of the ranges let go of.
std::size_t releaseProgramPages();

} // namespace tavlo::ResidentCode
