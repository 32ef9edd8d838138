/*
 * Reads the main group of a .desktop file into a plain struct, and converts between files and
 * desktop-file ids over an ordered list of folders, where the first folder that matches wins.
 * messagesLocale() yields a locale in the form localizedName() splits up, with the encoding
 * already removed. The file checks made while locating an id treat a filesystem error as "not
 * there", so the search just moves on.
 */
#include "Platform/Desktop/DesktopEntryFile.h"

#include "Platform/Desktop/DesktopFileGroup.h"

#include <algorithm>
#include <cstdlib>
#include <system_error>

namespace tavlo {

namespace {

constexpr std::string_view suffix = ".desktop";

bool isRegularFile(const std::filesystem::path& path)
{
    // The error_code overload returns false where the other would throw, for instance on a folder
    // that may not be searched.
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

bool isFolder(const std::filesystem::path& path)
{
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

// The file of `rest` below `folder`, trying every "-" of it as a sub-folder that exists.
std::optional<std::filesystem::path> locateBelow(const std::filesystem::path& folder, std::string_view rest)
{
    // Reached with an empty id or one ending in "-"; without this a file named just ".desktop"
    // would match.
    if (rest.empty())
        return std::nullopt;
    if (std::filesystem::path file = folder / (std::string(rest) + std::string(suffix)); isRegularFile(file))
        return file;
    // For "kde4-foo-bar" the file of that whole name is tried first, then "foo-bar" inside kde4,
    // then "bar" inside kde4-foo. The recursion splits the remainder the same way, and a branch
    // that finds nothing falls back to the next dash.
    for (std::size_t dash = rest.find('-'); dash != std::string_view::npos; dash = rest.find('-', dash + 1)) {
        const std::string_view subfolder = rest.substr(0, dash);
        // An empty name, from a leading "-", would be the same folder again, and ".." would climb
        // out of it.
        if (subfolder.empty() || subfolder == "." || subfolder == "..")
            continue;
        if (!isFolder(folder / std::string(subfolder)))
            continue;
        if (auto found = locateBelow(folder / std::string(subfolder), rest.substr(dash + 1)))
            return found;
    }
    return std::nullopt;
}

} // namespace

std::optional<DesktopEntryFile> DesktopEntryFile::read(const std::filesystem::path& file)
{
    const auto entries = readDesktopFileGroup(file, "Desktop Entry", maximumBytes);
    if (!entries)
        return std::nullopt;
    DesktopEntryFile entry;
    // For "Name[tr]", 8 characters long, substr(5, 2) gives "tr". The flags are set by the exact
    // value "true" alone.
    for (const auto& [key, value] : *entries) {
        if (key == "Name")
            entry.name = value;
        else if (key.starts_with("Name[") && key.back() == ']')
            entry.localizedNames[key.substr(5, key.size() - 6)] = value;
        else if (key == "Icon")
            entry.icon = value;
        else if (key == "StartupWMClass")
            entry.startupClass = value;
        else if (key == "Hidden")
            entry.hidden = value == "true";
        else if (key == "NoDisplay")
            entry.noDisplay = value == "true";
        else if (key == "Type")
            entry.type = value;
    }
    return entry;
}

std::string DesktopEntryFile::idOf(const std::filesystem::path& file, const std::vector<std::filesystem::path>& folders)
{
    const std::filesystem::path normal = file.lexically_normal();
    std::string id = normal.filename().string();
    for (const std::filesystem::path& folder : folders) {
        // Compared as text only: the file need not exist and symbolic links are not followed. A
        // result that is empty or starts with ".." means the file is not below this folder.
        const std::filesystem::path relative = normal.lexically_relative(folder.lexically_normal());
        if (!relative.empty() && *relative.begin() != ".." && !relative.is_absolute()) {
            id = relative.generic_string();
            break;
        }
    }
    // "kde4/kate.desktop" becomes "kde4-kate.desktop", then "kde4-kate" once the suffix is cut.
    std::ranges::replace(id, '/', '-');
    constexpr std::string_view suffix = ".desktop";
    if (id.ends_with(suffix))
        id.resize(id.size() - suffix.size());
    return id;
}

std::optional<std::filesystem::path> DesktopEntryFile::locate(std::string_view id, const std::vector<std::filesystem::path>& folders)
{
    // Checking once is enough, since the search only ever cuts the id into shorter pieces.
    if (id.find('/') != std::string_view::npos || id.find('\0') != std::string_view::npos)
        return std::nullopt;
    for (const std::filesystem::path& folder : folders) {
        if (auto found = locateBelow(folder, id))
            return found;
    }
    return std::nullopt;
}

std::string DesktopEntryFile::messagesLocale()
{
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // A variable set to nothing counts as unset, so the next one is asked.
        if (value == nullptr || *value == '\0')
            continue;
        std::string locale(value);
        const std::size_t modifier = locale.find('@');
        const std::size_t encoding = locale.find('.');
        // In "tr_TR.UTF-8@euro" the "." is at 5 and the "@" at 11, so six characters go and
        // "tr_TR@euro" remains. Without an "@", modifier is npos, larger than any position, and
        // the rest of the text is erased.
        if (encoding != std::string::npos && encoding < modifier)
            locale.erase(encoding, modifier == std::string::npos ? std::string::npos : modifier - encoding);
        // Tested after the encoding is gone, so "C.UTF-8" counts too. It ends the search: LC_ALL=C
        // is not overruled by LANG.
        if (locale == "C" || locale == "POSIX")
            return "";
        return locale;
    }
    return "";
}

std::optional<std::string> DesktopEntryFile::localizedName(std::string_view locale) const
{
    const std::size_t at = locale.find('@');
    // The modifier keeps its "@", so it can be appended to a candidate directly.
    const std::string_view modifier = at == std::string_view::npos ? std::string_view() : locale.substr(at);
    const std::string_view withoutModifier = locale.substr(0, at);
    const std::size_t underscore = withoutModifier.find('_');
    const std::string_view language = withoutModifier.substr(0, underscore);
    const bool hasCountry = underscore != std::string_view::npos;

    std::vector<std::string> candidates;
    if (hasCountry && !modifier.empty())
        candidates.push_back(std::string(withoutModifier) + std::string(modifier));
    if (hasCountry)
        candidates.emplace_back(withoutModifier);
    if (!modifier.empty())
        candidates.push_back(std::string(language) + std::string(modifier));
    candidates.emplace_back(language);
    for (const std::string& candidate : candidates) {
        // An empty locale leaves an empty language, which must not match a "Name[]" key.
        if (candidate.empty())
            continue;
        if (const auto found = localizedNames.find(candidate); found != localizedNames.end())
            return found->second;
    }
    return std::nullopt;
}

} // namespace tavlo
