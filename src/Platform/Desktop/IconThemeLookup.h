// Finds an icon's file by its name the way the desktop's icon theme does (the freedesktop Icon
// Theme Specification): in the user's theme, then in the themes it inherits from, then in
// "hicolor", then unthemed in the search folders themselves and the pixmaps folders; in each theme
// a folder made for the asked size wins, else the folder of the nearest size.
//
// A theme is read once, on its first use: its index.theme and the names of the PNG and SVG files
// in its folders. Nothing here opens an icon file; a found path may still name a file that is not
// a regular one, which the decoder refuses. Safe to use from any thread.
#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tavlo {

struct IconThemeSettings {
    std::string themeName; // empty: "hicolor" alone
    std::vector<std::filesystem::path> searchPaths; // the folders that hold themes, first wins
    std::vector<std::filesystem::path> pixmapFolders; // unthemed icons of last resort

    // The folders the freedesktop icon theme rules name, from the XDG data folders, with the theme given.
    static IconThemeSettings standard(std::string themeName);
};

class IconThemeLookup {
public:
    explicit IconThemeLookup(IconThemeSettings settings);
    ~IconThemeLookup();
    IconThemeLookup(const IconThemeLookup&) = delete;
    IconThemeLookup& operator=(const IconThemeLookup&) = delete;

    // The file of the first of `names` that any theme has (each name through the whole chain of
    // themes before the next), nearest to `pixels` square. None for names that are paths.
    std::optional<std::filesystem::path> find(const std::vector<std::string>& names, int pixels) const;

    const IconThemeSettings& settings() const { return settings_; }

private:
    struct Theme;

    const Theme* theme(const std::string& name) const;
    std::vector<const Theme*> chain() const;

    IconThemeSettings settings_;
    mutable std::mutex mutex_;
    mutable std::unordered_map<std::string, std::unique_ptr<const Theme>> themes_;
};

} // namespace tavlo
