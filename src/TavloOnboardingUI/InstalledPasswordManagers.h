// The password managers installed here, which onboarding keeps out of capture from the start: the
// design's credential applications in their order, each found by the desktop-file ids of the Linux
// applications that do its job (ApplicationAliases). An entry names the first id installed, shows
// the desktop entry's name (the design's name when the entry has none) and its icon. A design
// application with nothing installed for it is left out, and so is one whose Linux application
// is already listed (the design's two keychain applications are both the desktop's keyring).
#pragma once

#include "TavloAppCore/OnboardingContext.h"

#include <vector>

namespace tavlo {

class DesktopEntryIndex;

std::vector<OnboardingApp> installedPasswordManagers(const DesktopEntryIndex& applications);

} // namespace tavlo
