// The list of the families' tables.
#include "TavloPanelUI/Strings/PanelUIStrings.h"

namespace tavlo {

std::array<std::span<const PanelString>, 11> PanelStringTables::all()
{
    return {details(), menu(),     shortcutSheet(), emptyStatesAndChips(), shapesAndInfo(), lifts(), queryAndStatus(), queueAndBanners(),
            footer(),  overlays(), tools()};
}

} // namespace tavlo
