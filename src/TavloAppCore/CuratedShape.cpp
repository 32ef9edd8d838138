/*
 * Looks up the paste shape for an application and a content kind in a fixed table, where the first
 * matching row wins.
 */
#include "TavloAppCore/CuratedShape.h"

#include "TavloDomain/ApplicationAliases.h"

namespace tavlo {

const std::vector<CuratedShape>& CuratedShape::all()
{
    // A row without a kind matches every kind, so it must come after the same application's rows
    // with one. Turned round, the titledLink rows would never be reached, and links would get
    // markdown.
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
    return ApplicationAliases::matches(bundleID, application);
}

std::optional<PasteShape> CuratedShape::shapeFor(ContentKind kind, std::string_view bundleID)
{
    for (const CuratedShape& row : all()) {
        if (row.isFor(bundleID) && (!row.kind || *row.kind == kind))
            return row.shape;
    }
    // Also reached for a listed application whose rows name other kinds: one with rows for code
    // and json alone gets no shape for a link.
    return std::nullopt;
}

} // namespace tavlo
