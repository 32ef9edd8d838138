/*
 * Puts sizes, kind and application of a skipped copy into the localized sentences, leaving all
 * wording to the string tables.
 */
#include "TavloPanelUI/GhostCard.h"

#include "Platform/Text/ByteCountText.h"
#include "Platform/Text/Locale.h"
#include "Platform/Text/LocaleCaseMapper.h"
#include "TavloDomain/SkippedCopy.h"
#include "TavloPanelUI/PanelLabels.h"
#include "TavloPanelUI/PanelUIStrings.h"

namespace tavlo {

std::string GhostCard::title(const SkippedCopy& ghost, const Locale& locale)
{
    // The kind's name is lowercased by the locale's own rules because it stands inside the
    // sentence: "Image" becomes "image" in "12 MB image".
    const std::string kind = LocaleCaseMapper(locale.identifier()).lowercased(kindName(ghost.kind, locale));
    const std::string app = ghost.app ? ghost.app->displayName : PanelUIStrings::areaGhostUnknownApp(locale);
    return PanelUIStrings::areaGhost(byteCountText(ghost.byteSize, locale), kind, app, locale);
}

std::string GhostCard::detail(const SkippedCopy& ghost, const Locale& locale)
{
    return PanelUIStrings::areaGhostLimit(byteCountText(ghost.limit, locale), locale);
}

} // namespace tavlo
