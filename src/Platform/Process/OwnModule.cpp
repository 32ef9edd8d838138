#include "Platform/Process/OwnModule.h"

#include "Platform/Process/OwnProgram.h"

#include <dlfcn.h>

namespace tavlo::OwnModule {

Entry load(std::string_view fileName, const char* entryPoint)
{
    const std::filesystem::path path = OwnProgram::besideProgram(std::filesystem::path(TAVLO_MODULE_DIR) / fileName);
    // Local binding: the module's own symbols never stand in for the program's, nor the other way.
    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* reason = ::dlerror();
        return Entry{.failure =
                         "Could not load " + path.string() + ": " + (reason != nullptr ? reason : "unknown error") + "; reinstall Tavlo"};
    }
    void* function = ::dlsym(handle, entryPoint);
    if (function == nullptr)
        return Entry{.failure = path.string() + " has no entry point " + entryPoint + "; it is not this Tavlo's module, reinstall Tavlo"};
    return Entry{.function = function};
}

} // namespace tavlo::OwnModule
