/*
 * Presenting is read from the optional fields alone, with no separate flag; each dismissal clears
 * at most one field and stops there.
 */
#include "TavloPanelUI/OrganizationUIState.h"

namespace tavlo {

bool OrganizationUIState::isPresenting() const
{
    return sheet.get() || pinboardEditor.get() || snippetEditor.get() || shortcutEditor.get();
}

bool OrganizationUIState::dismissTopmost()
{
    if (shortcutEditor.get())
        return shortcutEditor.set(std::nullopt);
    if (pinboardEditor.get())
        return pinboardEditor.set(std::nullopt);
    if (sheet.get())
        return sheet.set(std::nullopt);
    return false;
}

} // namespace tavlo
