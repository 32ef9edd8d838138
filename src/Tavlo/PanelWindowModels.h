// What the panel's window controller reads and drives of the application's models: the panel
// model's phase, keep-open state, key state and closing, peek mode, the free-space check of the
// capture status and the preferences. The application wires its models in; tests wire their own.
#pragma once

#include "Platform/Concurrency/Observable.h"
#include "Tavlo/PanelPeekSource.h"
#include "TavloAppCore/PanelCloseReason.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloSupport/HookTable.h"

#include <functional>

namespace tavlo {

class Preferences;

struct PanelWindowModels {
    Observable<PanelModel::Phase>& phase;
    const WrittenBy<bool, PanelModel>& keepOpen;
    std::function<void(bool)> setIsKey;
    std::function<void(PanelCloseReason)> close;
    PanelPeekSource& peek;
    // Asks the capture status to check the free disk space again.
    std::function<void()> refreshDiskSpace;
    Preferences& preferences;
    // Whether the panel holds its sensitive clips back until the user acts in it, and the report
    // of such an act (PanelModel::releasesSensitiveClips, userActed); empty: nothing is held back.
    std::function<bool()> awaitsUserAct;
    std::function<void()> userActed;
    // Tells the panel that only a key is the user's act in its window (PanelModel::actsByKeysOnly).
    std::function<void()> actsByKeysOnly;

    // Every callback, for the shell's check of what it hands the panel's window.
    static const HookTable<PanelWindowModels>& hooks()
    {
        using Table = HookTable<PanelWindowModels>;
        static const Table table("PanelWindowModels",
                                 {Table::hook("setIsKey", &PanelWindowModels::setIsKey), Table::hook("close", &PanelWindowModels::close),
                                  Table::hook("refreshDiskSpace", &PanelWindowModels::refreshDiskSpace)});
        return table;
    }

    // The panel model's own state and operations; the rest as given.
    static PanelWindowModels of(PanelModel& panel, PanelPeekSource& peek, std::function<void()> refreshDiskSpace, Preferences& preferences)
    {
        return {panel.phase,
                panel.keepOpen,
                [&panel](bool key) { panel.setIsKey(key); },
                [&panel](PanelCloseReason reason) { panel.close(reason); },
                peek,
                std::move(refreshDiskSpace),
                preferences,
                [&panel] { return !panel.releasesSensitiveClips(); },
                [&panel] { panel.userActed(); },
                [&panel] { panel.actsByKeysOnly = true; }};
    }
};

} // namespace tavlo
