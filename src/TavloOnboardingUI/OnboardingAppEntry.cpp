/*
 * Turns desktop entry files, and the text of a file drop, into values onboarding can use. Whatever
 * cannot be read or does not apply is left out without an error.
 */
#include "TavloOnboardingUI/OnboardingAppEntry.h"

#include "Platform/Desktop/DesktopEntryFile.h"
#include "Platform/Text/FileURL.h"
#include "Platform/Text/URL.h"

namespace tavlo {

namespace {

std::string withoutAppSuffixes(std::string name)
{
    // Removes matches inside the name as well as at its end: "Notes.app Beta" becomes "Notes
    // Beta". The search resumes at the same index because the rest has moved up to it.
    for (std::size_t found = name.find(".app"); found != std::string::npos; found = name.find(".app", found))
        name.erase(found, 4);
    return name;
}

} // namespace

std::optional<OnboardingApp> onboardingAppFromEntry(const std::filesystem::path& file,
                                                    const std::vector<std::filesystem::path>& applicationFolders)
{
    if (file.extension() != ".desktop")
        return std::nullopt;
    const std::optional<DesktopEntryFile> entry = DesktopEntryFile::read(file);
    if (!entry || entry->hidden)
        return std::nullopt;
    const std::string id = DesktopEntryFile::idOf(file, applicationFolders);
    // The localized name comes first, then the plain one, then the id, so a name is found even
    // when the entry has none.
    const std::string name = entry->localizedName(DesktopEntryFile::messagesLocale()).value_or(entry->name.value_or(id));
    return OnboardingApp{entry->icon, withoutAppSuffixes(name), id};
}

std::vector<std::filesystem::path> droppedFiles(std::string_view uriList)
{
    std::vector<std::filesystem::path> files;
    while (!uriList.empty()) {
        const std::size_t end = uriList.find('\n');
        std::string_view line = uriList.substr(0, end);
        // Without a final newline the rest is the last line, and emptying the view ends the loop.
        uriList = end == std::string_view::npos ? std::string_view() : uriList.substr(end + 1);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        // In a URI list, lines starting with # are comments.
        if (line.empty() || line.starts_with('#'))
            continue;
        const std::optional<URL> url = URL::parse(std::string(line));
        if (!url)
            continue;
        if (const std::optional<std::filesystem::path> path = FileURL::path(*url))
            files.push_back(*path);
    }
    return files;
}

} // namespace tavlo
