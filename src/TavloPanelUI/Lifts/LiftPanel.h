// What the Lifts reach of the panel they open in: what they read of it (LiftReads.h), the clips'
// loaded details, the platform their work runs on, the panel model's work on clips (ClipWork.h,
// and nothing else of the model), and the few panel operations a Lift's keys and buttons end in.
// The panel controller implements it; the LiftController owns it, so the Lifts depend on this and
// nothing else of the panel.
#pragma once

#include "Platform/Concurrency/Task.h"
#include "Platform/UI/Layout/LayoutDirection.h"
#include "TavloDomain/ClipID.h"
#include "TavloDomain/SplitRule.h"
#include "TavloDomain/TransformID.h"
#include "TavloPanelUI/Lifts/LiftReads.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tavlo {

class LiftController;
class LoadedDetails;
class ClipWork;
class ProfilesModel;
struct ClipAction;
struct FocusMove;
struct PanelCommand;
struct PanelKeyPress;
struct PanelOverlay;
struct PanelPlatform;
struct PanelStatus;

class LiftPanel : public LiftReads {
public:
    // The panel model's work on clips a Lift starts and awaits (merging, splitting, transforming,
    // rendering, saving); the waiting work holds it, never the LiftController.
    virtual std::shared_ptr<ClipWork> clipWork() const = 0;
    // The profiles a clip's own hotkey is bound in, for the Info Lift's shortcut field.
    virtual std::shared_ptr<ProfilesModel> hotkeyProfiles() const = 0;
    virtual LoadedDetails& details() const = 0;
    virtual const PanelPlatform& platform() const = 0;
    // The LiftController held weakly, kept alive with the panel while locked; waiting work holds it.
    virtual std::weak_ptr<LiftController> weakLifts() const = 0;
    virtual bool isShelf() const = 0;
    // The query's free text no chip stands for.
    virtual std::string typedQuery() const = 0;
    // The panel's command for the key in the key map in effect, if any, read as a view laid out
    // in `direction` reads it.
    virtual std::optional<PanelCommand> command(const PanelKeyPress& press, ui::LayoutDirection direction) const = 0;

    virtual void perform(const PanelCommand& command) = 0;
    // Peels the panel's top layer as Escape does: over an open Lift, an overlay goes first.
    virtual void peel() = 0;
    virtual void moveFocus(const FocusMove& move) = 0;
    virtual Task<void> split(ClipID clip, SplitRule rule, bool toQueue) = 0;
    // The transform the hotkeys asked for while the panel was away, taken once.
    virtual std::optional<std::vector<TransformID>> takeTransformRequest() = 0;
    // No clips: the selection's.
    virtual void runClipAction(const ClipAction& action, std::optional<std::vector<ClipID>> clips) = 0;
    virtual void showOverlay(const PanelOverlay& overlay) = 0;
    virtual void closeOverlay() = 0;
    virtual void showStatus(const PanelStatus& status) = 0;
    virtual void focusQuery() = 0;
    virtual void acceptSuggestion(const std::string& completion) = 0;
    virtual void openPreviewWindow(const ClipID& clip) = 0;
    // The Preview Lift's zoomable image zooms in or out one step.
    virtual void zoomImage(bool in) = 0;
    // Loads the clip's detail into `details` unless it is there.
    virtual Task<void> loadDetail(ClipID clip) = 0;
};

} // namespace tavlo
