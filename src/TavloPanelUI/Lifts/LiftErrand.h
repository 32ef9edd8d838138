// What a Lift view asks of the LiftController: a button, a chip or a row's remove button sends one
// of these (Platform/UI/Errand.h) and the Lift body's handler (LiftErrandHandler.h) hands it to
// `LiftController::perform`. A value, so a view that holds one stays equal to the one made last
// time and keeps its body.
#pragma once

#include "TavloDomain/ClipID.h"
#include "TavloPanelUI/Controller/PanelCommand.h"

#include <cstdint>
#include <optional>
#include <string>

namespace tavlo {

struct LiftErrand {
    enum class Action {
        // The Preview Lift's buttons are the panel's own commands.
        panelCommand,
        close,
        // The Edit Lift's Done: the panel's peel, as Esc outside the Lift's own keys.
        peel,
        saveEdit,
        saveEditAndPaste,
        // The Info Lift's Done, and its "clips from this app", which then filters by `text`.
        finishInfo,
        finishInfoFilteringBy,
        submitInfo,
        // The Info Lift's Change: the drafts are committed before the pinboard list opens.
        changeInfoPinboards,
        lockClip,
        unlockClip,
        openPreviewWindow,
        // The Fill In form's Cancel, close button and Esc.
        dismissFillIn,
        addTransform,
        applyTransform,
        saveTransformResult,
        removeTransformStep,
        pasteMerge,
        saveMerge,
        copyMerge,
        enqueueMerge,
        reverseMerge,
        removeMergePart,
        chooseMergeSeparator,
        chooseSplitRule,
        saveSplitAsClips,
        loadSplitIntoQueue,
    };

    Action action;
    // The step, part, separator or rule the action is about.
    std::int64_t index = 0;
    std::string text;
    // The clip a lock or a preview window is for.
    std::optional<ClipID> clip;
    PanelCommand::Case command = PanelCommand::Case::peel;

    bool operator==(const LiftErrand&) const = default;
};

} // namespace tavlo
