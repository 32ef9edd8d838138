/*
 * Resolves an application's identifier to its desktop file and reads the name and icon from that
 * file on each call.
 */
#include "TavloSettingsUI/InstalledApp.h"

#include "Platform/Desktop/DesktopEntryFile.h"
#include "Platform/Desktop/DesktopEntryIndex.h"
#include "TavloSettingsUI/SettingsUIStrings.h"

namespace tavlo::settingsui {

namespace {

std::optional<DesktopEntryFile> entryOf(const InstalledApp& app)
{
    return app.url ? DesktopEntryFile::read(*app.url) : std::nullopt;
}

// Removes ".app" anywhere in the name, not just at its end: "My.app Tool" becomes "My Tool".
std::string withoutAppSuffixes(std::string name)
{
    static constexpr std::string_view suffix = ".app";
    for (auto at = name.find(suffix); at != std::string::npos; at = name.find(suffix, at))
        name.erase(at, suffix.size());
    return name;
}

} // namespace

InstalledApp InstalledApp::lookUp(std::string bundleID)
{
    // A statement of its own, because the next one moves bundleID away.
    auto url = DesktopEntryFile::locate(bundleID, DesktopEntryIndex::standardFolders());
    return {std::move(bundleID), std::move(url)};
}

std::string InstalledApp::displayName() const
{
    if (const auto entry = entryOf(*this)) {
        std::optional<std::string> name = entry->localizedName(DesktopEntryFile::messagesLocale());
        if (!name)
            name = entry->name;
        // A localized name that is present but empty doesn't fall back to Name=; it leads to the
        // name derived from the identifier.
        if (name && !name->empty())
            return withoutAppSuffixes(std::move(*name));
    }
    return SettingsUIStrings::appName(bundleID);
}

std::string InstalledApp::iconName() const
{
    const auto entry = entryOf(*this);
    return entry ? entry->icon : std::string();
}

} // namespace tavlo::settingsui
