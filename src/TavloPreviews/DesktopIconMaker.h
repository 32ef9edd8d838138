// The preview cache's icons on this desktop: a file type's icon by the MIME type its extension
// names (the generic data type when it names none) and that type's icon names; an application's
// by the Icon= of its desktop file, found by its desktop-file id (else by a window class that names it), a path there used as it is; each
// name resolved through the desktop's icon theme (IconThemeLookup.h) and decoded at the asked size
// (IconFileImage.h). Runs on any thread; an icon that cannot be found or decoded is none.
#pragma once

#include "TavloPreviews/ClipPreviewCache.h"

#include <filesystem>
#include <vector>

namespace tavlo {

struct IconThemeSettings;

// The process-wide maker, the default of every preview cache: "hicolor" until the desktop's theme
// is followed.
ClipPreviewCache::IconMaker desktopIconMaker();
// Makes the process-wide maker use the icon theme Qt found for the desktop; called on the main
// thread once Qt's application exists (caches are made earlier, at static initialisation).
void followDesktopIconTheme();

// A maker over the given theme folders and applications folders (the desktop's are read once, on
// the first application icon asked for).
ClipPreviewCache::IconMaker desktopIconMaker(const IconThemeSettings& theme, std::vector<std::filesystem::path> applicationFolders);

} // namespace tavlo
