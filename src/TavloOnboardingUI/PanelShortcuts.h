// The two panel shortcuts onboarding offers: the standard Shift+Ctrl+V (Shift-Command-V in the
// stored form) and the alternate Alt+Ctrl+V (Option-Command-V). Our default binding is the
// alternate, so a fresh user sees it as chosen; terminals read Ctrl+Shift+V as their paste. And
// the panel's key that switches its layout, which onboarding names.
#pragma once

#include "TavloDomain/KeyCombo.h"

namespace tavlo {

inline KeyCombo standardPanelShortcut()
{
    return KeyCombo{9, KeyCombo::Modifiers{KeyCombo::Modifiers::shift, KeyCombo::Modifiers::command}};
}

inline KeyCombo alternatePanelShortcut()
{
    return KeyCombo{9, KeyCombo::Modifiers{KeyCombo::Modifiers::option, KeyCombo::Modifiers::command}};
}

inline KeyCombo switchLayoutShortcut()
{
    return KeyCombo{37, KeyCombo::Modifiers{KeyCombo::Modifiers::option, KeyCombo::Modifiers::command}};
}

} // namespace tavlo
