/*
 * Scans the given folders once, on construction, and afterwards answers lookups from three maps,
 * keyed by id, by lower-case id and by startup class, without touching the files again. Folder
 * order matters: the maps keep the first entry stored under a key, so earlier folders take
 * precedence. Lookups return copies of the entries.
 */
#include "Platform/Desktop/DesktopEntryIndex.h"

#include "Platform/Desktop/DesktopEntryFile.h"
#include "Platform/Desktop/XDGDataFolders.h"

#include <algorithm>
#include <cctype>
#include <system_error>

namespace tavlo {
namespace {

std::string lowercased(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char character) { return static_cast<char>(std::tolower(character)); });
    return text;
}

} // namespace

std::vector<std::filesystem::path> DesktopEntryIndex::standardFolders()
{
    return xdgDataFolders("applications");
}

DesktopEntryIndex::DesktopEntryIndex(const std::vector<std::filesystem::path>& folders)
{
    for (const auto& folder : folders) {
        std::error_code error;
        std::filesystem::recursive_directory_iterator files(folder, error);
        // A folder that is missing or cannot be opened is skipped, and the others are still
        // scanned.
        if (error)
            continue;
        for (auto file = files; file != std::filesystem::recursive_directory_iterator(); file.increment(error)) {
            if (error)
                break;
            if (file->path().extension() != ".desktop" || !file->is_regular_file(error))
                continue;
            // Only the last extension is dropped, so "com.bitwarden.desktop.desktop" keeps the id
            // "com.bitwarden.desktop". A file in a sub-folder, "kde4/kate.desktop", becomes
            // "kde4-kate".
            std::string id = std::filesystem::relative(file->path(), folder, error).replace_extension().string();
            std::replace(id.begin(), id.end(), '/', '-');
            add(file->path(), id);
        }
    }
}

void DesktopEntryIndex::add(const std::filesystem::path& file, const std::string& id)
{
    if (byID_.count(id))
        return; // an earlier folder already gave this id
    const std::optional<DesktopEntryFile> parsed = DesktopEntryFile::read(file);
    if (!parsed || parsed->hidden)
        return;
    const std::string name = parsed->name.value_or("");
    // An entry kept out of menus is still stored, so its windows can be matched; only its listed
    // flag is false. A missing or empty name is replaced by the id.
    DesktopEntry entry{id, name.empty() ? id : name, parsed->icon, file, parsed->isListedApplication()};
    byID_.emplace(id, entry);
    byLowercaseID_.emplace(lowercased(id), entry);
    // When two entries claim one startup class, emplace keeps the first.
    if (!parsed->startupClass.empty())
        byStartupClass_.emplace(parsed->startupClass, entry);
}

std::optional<DesktopEntry> DesktopEntryIndex::entryForWindowClass(const std::string& className, const std::string& instance) const
{
    // Startup classes are tried for both names before any id is, so a declared class matching the
    // instance beats an id that matches className. This pass respects case; the one over ids does
    // not.
    for (const std::string* key : {&className, &instance}) {
        if (key->empty())
            continue;
        if (auto found = byStartupClass_.find(*key); found != byStartupClass_.end())
            return found->second;
    }
    for (const std::string* key : {&className, &instance}) {
        if (key->empty())
            continue;
        if (auto found = byLowercaseID_.find(lowercased(*key)); found != byLowercaseID_.end())
            return found->second;
    }
    return std::nullopt;
}

std::optional<DesktopEntry> DesktopEntryIndex::entryForID(std::string_view id) const
{
    // An id may itself end in ".desktop" (Flathub's "com.bitwarden.desktop"): it is tried as spelt first.
    if (auto found = byID_.find(std::string(id)); found != byID_.end())
        return found->second;
    if (!id.ends_with(".desktop"))
        return std::nullopt;
    // "kde4-kate.desktop" is not found as spelt, but is as "kde4-kate".
    id.remove_suffix(std::string_view(".desktop").size());
    if (auto found = byID_.find(std::string(id)); found != byID_.end())
        return found->second;
    return std::nullopt;
}

std::vector<DesktopEntry> DesktopEntryIndex::listedApplications() const
{
    std::vector<DesktopEntry> listed;
    for (const auto& [id, entry] : byID_) {
        if (entry.listed)
            listed.push_back(entry);
    }
    return listed;
}

} // namespace tavlo
