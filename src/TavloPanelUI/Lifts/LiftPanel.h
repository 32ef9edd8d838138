// What the Lifts reach of the panel they open in: the application whose clips they act on, the
// clips' loaded details, the platform their work runs on, and the few panel operations a Lift's
// keys and buttons end in. The panel controller implements it; the LiftController owns it, so the
// Lifts depend on this and nothing else of the panel.
#pragma once

#include "Platform/Concurrency/Task.h"
#include "Platform/UI/Layout/LayoutDirection.h"
#include "TavloDomain/ClipID.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tavlo {

class AppModel;
class LiftController;
class LoadedDetails;
struct ClipAction;
struct PanelCommand;
struct PanelKeyPress;
struct PanelOverlay;
struct PanelPlatform;
struct PanelStatus;

class LiftPanel {
public:
    virtual ~LiftPanel() = default;

    virtual const std::shared_ptr<AppModel>& app() const = 0;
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
