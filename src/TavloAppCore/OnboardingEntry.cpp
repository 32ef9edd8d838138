#include "TavloAppCore/OnboardingEntry.h"

namespace tavlo {

std::vector<PermissionRepair> PermissionRepair::needed(const PermissionStatus& status, PasteRequest::Mode pasteMode)
{
    std::vector<PermissionRepair> repairs;
    if (status.pasteboard == PasteboardAccessState::ask || status.pasteboard == PasteboardAccessState::denied)
        repairs.push_back({PasteboardAccess{status.pasteboard}});
    // Pasting needs the keystrokes to be posted; reading other windows is optional and never blocks it.
    if (pasteMode == PasteRequest::Mode::direct && !status.postEvents)
        repairs.push_back({Accessibility{}});
    return repairs;
}

} // namespace tavlo
