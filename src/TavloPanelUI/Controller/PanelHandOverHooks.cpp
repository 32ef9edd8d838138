/*
 * Builds two constant tables that pair the member names of the shell actions and of the platform
 * with pointers to those members. Each accessor returns a reference to a function-local static,
 * built on the first call and shared by later callers, so the reference can be kept while the
 * program runs. The names are plain strings beside the pointers, so renaming a member means
 * changing both.
 */
#include "TavloPanelUI/Controller/PanelHandOverHooks.h"

#include "TavloPanelUI/Controller/PanelPlatform.h"
#include "TavloPanelUI/Controller/PanelShellActions.h"

namespace tavlo {

const HookTable<PanelShellActions>& panelShellActionHooks()
{
    using Table = HookTable<PanelShellActions>;
    static const Table table("PanelShellActions",
                             {
                                 Table::hook("openSettings", &PanelShellActions::openSettings),
                                 Table::hook("openLedger", &PanelShellActions::openLedger),
                                 Table::hook("repairPermissions", &PanelShellActions::repairPermissions),
                                 Table::hook("showLargestClips", &PanelShellActions::showLargestClips),
                                 Table::hook("chooseShortcut", &PanelShellActions::chooseShortcut),
                                 Table::hook("preferredSizeDidChange", &PanelShellActions::preferredSizeDidChange),
                                 Table::hook("departTarget", &PanelShellActions::departTarget),
                             });
    return table;
}

// The 7 is written by hand and compared with the struct, not with the table's length. A new
// callback stops the build here until the number changes, and its table entry belongs in the same
// edit.
static_assert(callbackMemberCount<PanelShellActions>() == 7, "every member of PanelShellActions is listed in its table");

const HookTable<PanelPlatform>& panelPlatformHooks()
{
    using Table = HookTable<PanelPlatform>;
    // `clock` and `main` are references, and C++ has no pointer to a reference member, so they
    // cannot be hooked this way.
    static const Table table("PanelPlatform",
                             {
                                 Table::hook("announcer", &PanelPlatform::announcer),
                                 Table::hook("time", &PanelPlatform::time),
                                 Table::hook("workspace", &PanelPlatform::workspace),
                                 Table::hook("folderChooser", &PanelPlatform::folderChooser),
                                 Table::hook("reducesMotion", &PanelPlatform::reducesMotion),
                                 Table::hook("motionClock", &PanelPlatform::motionClock),
                                 Table::hook("imageAnalyzer", &PanelPlatform::imageAnalyzer),
                                 Table::hook("mediaDecoding", &PanelPlatform::mediaDecoding),
                             });
    return table;
}

} // namespace tavlo
