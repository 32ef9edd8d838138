// The built-in paste shapes some applications want whatever the user set: plain text for terminals
// and code editors, Markdown and titled links for note applications, code blocks for code sent to
// the chat application. The panel's shape resolution asks it after the user's pick, the remembered
// shape and the application profile, before the global default; the paste settings pane lists it.
//
// A row keeps the design's bundle identifier, which the settings pane shows, but on Linux an
// application is known by its desktop-file id, else its window class. Each row therefore also
// matches the Linux identities that `ApplicationAliases` lists for it (GNOME Terminal, Console,
// Konsole and xterm for the terminal row; the packaged names of VS Code, Obsidian and Slack).
// iTerm2, Xcode and Bear have no Linux build: their rows match only their own identifiers.
#pragma once

#include "TavloDomain/ContentKind.h"
#include "TavloDomain/PasteShape.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavlo {

struct CuratedShape {
    std::string bundleID;
    std::optional<ContentKind> kind; // none: any kind
    PasteShape shape;

    // The ten rows in lookup order: an application's kind-specific rows stand before its any-kind row.
    static const std::vector<CuratedShape>& all();
    // The shape of the first row for that application and kind; none when no row matches.
    static std::optional<PasteShape> shapeFor(ContentKind kind, std::string_view bundleID);

    // The row's application: its own identifier or one of its Linux identities.
    bool isFor(std::string_view application) const;

    bool operator==(const CuratedShape&) const = default;
};

} // namespace tavlo
