// A part of Tavlo built as a shared module of its own (lib/tavlo/<name>.so), loaded the first
// time it is needed: the libraries only that part uses (Qt Multimedia and the sound server's
// client libraries for the sound output) are then not mapped, relocated and faulted in at every
// launch that never needs them.
//
// A module, once loaded, stays loaded for the life of the process: the libraries it brings keep
// threads and static state that do not survive being unloaded.
#pragma once

#include <string>
#include <string_view>

namespace tavlo::OwnModule {

struct Entry {
    void* function = nullptr; // the module's entry point; null when it could not be loaded
    std::string failure; // why not, naming the file
};

// Loads `fileName` from the private module folder beside the program (OwnProgram::besideProgram) and finds its
// C entry point `entryPoint`. Thread-safe; loading a loaded module again is cheap.
Entry load(std::string_view fileName, const char* entryPoint);

} // namespace tavlo::OwnModule
