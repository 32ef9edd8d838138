/*
 * Takes a snapshot of the loader's object list and works out which libraries are reached only
 * through the named ones. current has dl_iterate_phdr call collect once per object, which reads
 * the needed names from the object's mapped dynamic section. broughtInOnlyBy works on such a list
 * alone: it walks the needs from the starting objects that are not roots and returns what the walk
 * did not reach. File names without folders join the two halves, since a need is matched to a
 * loaded object by that name.
 */
#include "Platform/Process/LoadedLibraries.h"

#include <elf.h>
#include <link.h>

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>

namespace tavlo::LoadedLibraries {
namespace {

std::string_view withoutFolder(std::string_view path)
{
    // Without a slash rfind gives npos, and npos + 1 wraps to 0, so a plain or empty name comes
    // back whole.
    return path.substr(path.rfind('/') + 1);
}

// The loader's table of needed names, read from the object's dynamic section in memory.
std::vector<std::string> neededBy(const dl_phdr_info& object)
{
    std::vector<std::string> needed;
    for (int index = 0; index < object.dlpi_phnum; ++index) {
        const ElfW(Phdr)& segment = object.dlpi_phdr[index];
        if (segment.p_type != PT_DYNAMIC)
            continue;
        const auto* dynamic = reinterpret_cast<const ElfW(Dyn)*>(object.dlpi_addr + segment.p_vaddr);
        std::uintptr_t strings = 0;
        for (const ElfW(Dyn)* entry = dynamic; entry->d_tag != DT_NULL; ++entry) {
            if (entry->d_tag == DT_STRTAB)
                strings = entry->d_un.d_ptr;
        }
        if (strings == 0)
            return needed;
        // glibc rewrites the table's address to where the object was loaded; a loader that leaves
        // it as linked leaves an offset below the load address.
        if (strings < object.dlpi_addr)
            strings += object.dlpi_addr;
        // A second pass, because a DT_NEEDED entry holds only an offset into the string table and
        // may come before DT_STRTAB.
        for (const ElfW(Dyn)* entry = dynamic; entry->d_tag != DT_NULL; ++entry) {
            if (entry->d_tag == DT_NEEDED)
                needed.emplace_back(withoutFolder(reinterpret_cast<const char*>(strings + entry->d_un.d_val)));
        }
    }
    return needed;
}

int collect(dl_phdr_info* object, std::size_t, void* libraries)
{
    const std::string_view path = object->dlpi_name != nullptr ? object->dlpi_name : "";
    static_cast<std::vector<Library>*>(libraries)->push_back(Library{std::string(withoutFolder(path)), neededBy(*object)});
    return 0;
}

} // namespace

std::vector<Library> current()
{
    std::vector<Library> libraries;
    dl_iterate_phdr(collect, &libraries);
    return libraries;
}

std::vector<std::string> broughtInOnlyBy(std::span<const Library> libraries, std::span<const std::string_view> rootPrefixes)
{
    const auto isRoot = [&](std::string_view name) {
        // An empty prefix would match the program's empty name, and the walk could then not start
        // from the program.
        return !name.empty()
            && std::any_of(rootPrefixes.begin(), rootPrefixes.end(), [&](std::string_view prefix) { return name.starts_with(prefix); });
    };
    std::unordered_map<std::string_view, const Library*> byName;
    std::unordered_set<std::string_view> neededByAnother;
    for (const Library& library : libraries) {
        byName.emplace(library.fileName, &library);
        neededByAnother.insert(library.needed.begin(), library.needed.end());
    }
    // What the program and each object opened on its own reach while stepping around the roots.
    std::unordered_set<std::string_view> reachedOtherwise;
    std::vector<const Library*> pending;
    for (const Library& library : libraries) {
        if (!isRoot(library.fileName) && !neededByAnother.contains(library.fileName) && reachedOtherwise.insert(library.fileName).second)
            pending.push_back(&library);
    }
    while (!pending.empty()) {
        const Library* library = pending.back();
        pending.pop_back();
        for (const std::string& name : library->needed) {
            // A root is never marked as reached, so it stays in the result, and a name already
            // marked is not followed again, which ends cycles. If the program needs A and V, V
            // needs A and C, and V is the root, the walk marks the program and A, so V and C are
            // returned.
            if (isRoot(name) || !reachedOtherwise.insert(name).second)
                continue;
            if (const auto found = byName.find(name); found != byName.end())
                pending.push_back(found->second);
        }
    }
    std::vector<std::string> names;
    for (const Library& library : libraries) {
        if (!reachedOtherwise.contains(library.fileName))
            names.push_back(library.fileName);
    }
    return names;
}

} // namespace tavlo::LoadedLibraries
