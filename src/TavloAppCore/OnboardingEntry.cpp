#include "TavloAppCore/OnboardingEntry.h"

namespace tavlo {

std::vector<PermissionRepair> PermissionRepair::needed(const PermissionStatus& status, PasteRequest::Mode pasteMode)
{
    std::vector<PermissionRepair> repairs;
    if (status.pasteboard == PasteboardAccessState::ask || status.pasteboard == PasteboardAccessState::denied)
        repairs.push_back({PasteboardAccess{status.pasteboard}});
    if (pasteMode == PasteRequest::Mode::direct && !status.accessibility)
        repairs.push_back({Accessibility{}});
    return repairs;
}

} // namespace tavlo
