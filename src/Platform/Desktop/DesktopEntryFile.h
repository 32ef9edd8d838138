// One application's freedesktop .desktop file, as far as the program reads it: the
// [Desktop Entry] group's Type, Name and its translations, Icon, StartupWMClass, Hidden and
// NoDisplay. Nothing here runs what a file names.
//
// A desktop-file id ("org.gnome.TextEditor", "kde4-kate") is the file's path below an XDG
// applications folder with "/" turned into "-" and without ".desktop"; locate() walks that
// mapping back, guided by the folders that exist.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavlo {

struct DesktopEntryFile {
    std::optional<std::string> name; // the untranslated Name=
    std::map<std::string, std::string> localizedNames; // Name[locale]= by locale
    std::string icon; // Icon=: a theme icon's name or a file's path
    std::string startupClass; // StartupWMClass=
    bool hidden = false; // Hidden=true: the user deleted the entry
    bool noDisplay = false; // NoDisplay=true: kept out of menus
    std::string type; // Type=: "Application", "Link", "Directory"

    // Whether menus list the entry: an application's, neither deleted nor kept out of menus.
    bool isListedApplication() const { return !hidden && !noDisplay && type == "Application"; }

    // A file larger than this is not an application entry worth reading.
    static constexpr std::uintmax_t maximumBytes = 256 * 1024;

    // None when the file cannot be read or is larger than maximumBytes.
    static std::optional<DesktopEntryFile> read(const std::filesystem::path& file);

    // The file of a desktop-file id in the first folder that has it: "<id>.desktop", else with
    // some of the id's "-" as sub-folders. None for an id that could leave the folders ("/",
    // "." or ".." as a folder name, NUL) or that no folder has.
    static std::optional<std::filesystem::path> locate(std::string_view id, const std::vector<std::filesystem::path>& folders);

    // The desktop-file id of a file: its path below the first of the folders that holds it, else
    // its base name, without ".desktop" and with "/" as "-".
    static std::string idOf(const std::filesystem::path& file, const std::vector<std::filesystem::path>& folders);

    // The user's messages locale from LC_ALL, LC_MESSAGES or LANG, without its encoding
    // ("tr_TR@euro" for "tr_TR.UTF-8@euro"); empty for C and POSIX.
    static std::string messagesLocale();

    // Name[...] of the locale, tried as lang_COUNTRY@MODIFIER, lang_COUNTRY, lang@MODIFIER, then
    // lang; none when no translation matches.
    std::optional<std::string> localizedName(std::string_view locale) const;
};

} // namespace tavlo
