#include "TavloAppCore/CuratedShape.h"

#include <algorithm>
#include <array>
#include <utility>

namespace tavlo {

namespace {

// The desktop-file ids and window classes under which each application runs on Linux.
const std::array<std::pair<std::string_view, std::vector<std::string_view>>, 4> linuxIdentities{{
    {"com.apple.Terminal", {"org.gnome.Terminal", "org.gnome.Console", "org.kde.konsole", "xterm"}},
    {"com.microsoft.VSCode", {"code", "com.visualstudio.code"}},
    {"md.obsidian", {"obsidian", "md.obsidian.Obsidian"}},
    {"com.tinyspeck.slackmacgap", {"slack", "com.slack.Slack"}},
}};

} // namespace

const std::vector<CuratedShape>& CuratedShape::all()
{
    static const std::vector<CuratedShape> rows{
        {"com.apple.Terminal", std::nullopt, PasteShape::plainText},
        {"com.googlecode.iterm2", std::nullopt, PasteShape::plainText},
        {"com.apple.dt.Xcode", std::nullopt, PasteShape::plainText},
        {"com.microsoft.VSCode", std::nullopt, PasteShape::plainText},
        {"md.obsidian", ContentKind::link, PasteShape::titledLink},
        {"md.obsidian", std::nullopt, PasteShape::markdown},
        {"net.shinyfrog.bear", ContentKind::link, PasteShape::titledLink},
        {"net.shinyfrog.bear", std::nullopt, PasteShape::markdown},
        {"com.tinyspeck.slackmacgap", ContentKind::code, PasteShape::codeBlock},
        {"com.tinyspeck.slackmacgap", ContentKind::json, PasteShape::codeBlock},
    };
    return rows;
}

bool CuratedShape::isFor(std::string_view application) const
{
    if (application == bundleID)
        return true;
    const auto identities = std::ranges::find(linuxIdentities, bundleID, &decltype(linuxIdentities)::value_type::first);
    return identities != linuxIdentities.end() && std::ranges::find(identities->second, application) != identities->second.end();
}

std::optional<PasteShape> CuratedShape::shapeFor(ContentKind kind, std::string_view bundleID)
{
    for (const CuratedShape& row : all()) {
        if (row.isFor(bundleID) && (!row.kind || *row.kind == kind))
            return row.shape;
    }
    return std::nullopt;
}

} // namespace tavlo
