/*
 * Turns an icon key into a bitmap in two steps: find an icon file for the file type or
 * application, then decode it at the asked size. Makers are closures over a shared `DesktopIcons`,
 * which holds the current theme lookup and an index of desktop entries built on first need. The
 * process-wide maker and `followDesktopIconTheme` share one such object, so a theme change reaches
 * makers already handed out. A failure at either step ends in no icon.
 */
#include "TavloPreviews/DesktopIconMaker.h"

#include "Platform/Desktop/DesktopEntryIndex.h"
#include "Platform/Desktop/FileMimeType.h"
#include "Platform/Desktop/IconThemeLookup.h"
#include "Platform/UI/Drawing/DesktopIconTheme.h"
#include "Platform/UI/Drawing/IconFileImage.h"

#include <mutex>

namespace tavlo {
namespace {

constexpr std::string_view genericData = "application/octet-stream";

// Shared between threads: the mutex guards `lookup_` alone, `applicationFolders_` does not change
// after construction, and `index_` is written once under `indexed_`.
class DesktopIcons {
public:
    DesktopIcons(const IconThemeSettings& theme, std::vector<std::filesystem::path> applicationFolders)
        : lookup_(std::make_shared<const IconThemeLookup>(theme)), applicationFolders_(std::move(applicationFolders))
    {
    }

    void useTheme(const IconThemeSettings& theme)
    {
        // Built before the lock is taken, so threads asking for icons do not wait while the theme
        // is read.
        auto lookup = std::make_shared<const IconThemeLookup>(theme);
        const std::lock_guard lock(mutex_);
        lookup_ = std::move(lookup);
    }

    std::optional<SharedBitmap> make(const ClipPreviewCache::IconKey& key)
    {
        // The range is checked before the cast, so no size is narrowed to a different one.
        if (key.pixels <= 0 || key.pixels > ui::maximumIconPixels)
            return std::nullopt;
        const int pixels = static_cast<int>(key.pixels);
        // This copy of the pointer keeps the lookup alive for the whole search, even if `useTheme`
        // replaces it meanwhile.
        const std::shared_ptr<const IconThemeLookup> lookup = currentLookup();
        const std::optional<std::filesystem::path> file = key.kind == ClipPreviewCache::IconKey::Case::fileType
            ? fileTypeIcon(*lookup, key.identifier, pixels)
            : applicationIcon(*lookup, key.identifier, pixels);
        if (!file)
            return std::nullopt;
        std::optional<RGBABitmap> bitmap = ui::iconFileImage(*file, pixels);
        if (!bitmap)
            return std::nullopt;
        return SharedBitmap{std::make_shared<const RGBABitmap>(std::move(*bitmap))};
    }

private:
    std::shared_ptr<const IconThemeLookup> currentLookup() const
    {
        const std::lock_guard lock(mutex_);
        return lookup_;
    }

    static std::optional<std::filesystem::path> fileTypeIcon(const IconThemeLookup& lookup, const std::string& extension, int pixels)
    {
        // An empty extension and one without a known type both fall back to the generic type, so
        // the theme is still asked for an icon.
        const std::string mimeType =
            extension.empty() ? std::string(genericData) : mimeTypeOfFileName("file." + extension).value_or(std::string(genericData));
        return lookup.find(mimeTypeIconNames(mimeType), pixels);
    }

    std::optional<std::filesystem::path> applicationIcon(const IconThemeLookup& lookup, const std::string& desktopFileID, int pixels)
    {
        // Concurrent first callers wait here until the index is complete. If building it throws,
        // the flag stays unset and the next call tries again. Once built it is not refreshed.
        std::call_once(indexed_, [this] { index_.emplace(applicationFolders_); });
        // An application known only by its window's class keeps that class as its identifier.
        std::optional<DesktopEntry> entry = index_->entryForID(desktopFileID);
        if (!entry)
            entry = index_->entryForWindowClass(desktopFileID, desktopFileID);
        if (!entry || entry->icon.empty())
            return std::nullopt;
        std::filesystem::path icon(entry->icon);
        // A path skips the theme, and its existence is not checked here; a missing file shows up
        // as a failed decode in `make`.
        if (icon.is_absolute())
            return icon;
        // Older files name the icon with its extension, which the theme's names do not carry.
        if (icon.extension() == ".png" || icon.extension() == ".svg" || icon.extension() == ".xpm")
            icon.replace_extension();
        return lookup.find({icon.string()}, pixels);
    }

    mutable std::mutex mutex_;
    std::shared_ptr<const IconThemeLookup> lookup_;
    std::vector<std::filesystem::path> applicationFolders_;
    std::once_flag indexed_;
    std::optional<DesktopEntryIndex> index_;
};

ClipPreviewCache::IconMaker makerOf(std::shared_ptr<DesktopIcons> icons)
{
    // The closure shares ownership, so the icons live as long as any copy of the maker.
    return [icons = std::move(icons)](const ClipPreviewCache::IconKey& key) { return icons->make(key); };
}

const std::shared_ptr<DesktopIcons>& processIcons()
{
    // Created on first use, which makes it usable from other static initialisers; the language
    // makes this initialisation thread-safe.
    static const std::shared_ptr<DesktopIcons> icons =
        std::make_shared<DesktopIcons>(IconThemeSettings::standard(""), DesktopEntryIndex::standardFolders());
    return icons;
}

} // namespace

ClipPreviewCache::IconMaker desktopIconMaker()
{
    return makerOf(processIcons());
}

void followDesktopIconTheme()
{
    const std::optional<ui::DesktopIconTheme> desktop = ui::desktopIconTheme();
    // Without a desktop theme the current lookup stays in use.
    if (!desktop)
        return;
    IconThemeSettings settings = IconThemeSettings::standard(desktop->name);
    // The standard search paths remain unless the desktop names some of its own.
    if (!desktop->searchPaths.empty())
        settings.searchPaths = desktop->searchPaths;
    processIcons()->useTheme(settings);
}

ClipPreviewCache::IconMaker desktopIconMaker(const IconThemeSettings& theme, std::vector<std::filesystem::path> applicationFolders)
{
    // A separate object, which `followDesktopIconTheme` does not touch.
    return makerOf(std::make_shared<DesktopIcons>(theme, std::move(applicationFolders)));
}

} // namespace tavlo
