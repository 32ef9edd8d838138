#include "Platform/Process/ResidentCode.h"

#include <link.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <string>

namespace tavlo::ResidentCode {
namespace {

bool isTraced()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("TracerPid:", 0) == 0)
            return std::stol(line.substr(line.find_first_not_of(" \t", 10))) != 0;
    return false;
}

// Only segments that are never writable hold nothing but the file's own bytes: what the loader
// relocates (vtables, tables of pointers) lies in a writable one, read-only only once relocated.
// Of those, the pages wholly inside the segment.
int releaseUnwrittenSegments(dl_phdr_info* object, std::size_t, void* releasedBytes)
{
    const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    auto& released = *static_cast<std::size_t*>(releasedBytes);
    for (ElfW(Half) index = 0; index < object->dlpi_phnum; ++index) {
        const ElfW(Phdr)& segment = object->dlpi_phdr[index];
        if (segment.p_type != PT_LOAD || (segment.p_flags & PF_W) != 0)
            continue;
        const std::uintptr_t begin = (object->dlpi_addr + segment.p_vaddr + page - 1) / page * page;
        const std::uintptr_t end = (object->dlpi_addr + segment.p_vaddr + segment.p_filesz) / page * page;
        if (begin < end && ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_DONTNEED) == 0)
            released += end - begin;
    }
    // The program comes first; the shared objects after it are not ours.
    return 1;
}

} // namespace

std::size_t releaseProgramPages()
{
    if (isTraced())
        return 0;
    std::size_t released = 0;
    ::dl_iterate_phdr(releaseUnwrittenSegments, &released);
    return released;
}

} // namespace tavlo::ResidentCode
