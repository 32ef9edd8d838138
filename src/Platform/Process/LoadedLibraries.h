// The shared libraries loaded into this process and the libraries each one asked the loader for,
// read from the dynamic loader's own list: for telling which libraries only some others bring in.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tavlo::LoadedLibraries {

struct Library {
    // The file name the loader found it under, without its folder ("libvips.so.42"); empty for the
    // program itself.
    std::string fileName;
    // The file names it needs (its DT_NEEDED entries), without folders.
    std::vector<std::string> needed;
};

// Every object loaded now: the program, the libraries it needs, and whatever was opened later
// (plugins and modules) with their own needs.
std::vector<Library> current();

// The file names of the `libraries` that the ones named by `rootPrefixes` (whose file names start
// with one of them) bring in, the named ones among them: every library that the program or an
// object loaded on its own (a plugin) reaches without passing through a named one is left out.
std::vector<std::string> broughtInOnlyBy(std::span<const Library> libraries, std::span<const std::string_view> rootPrefixes);

} // namespace tavlo::LoadedLibraries
