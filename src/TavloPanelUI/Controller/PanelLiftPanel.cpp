#include "TavloPanelUI/Controller/PanelLiftPanel.h"

#include "TavloPanelUI/Controller/PanelController.h"
#include "TavloPanelUI/Lifts/LiftController.h"
#include "TavloPanelUI/Lifts/LiftPanel.h"

namespace tavlo {
namespace {

class ControllerLiftPanel final : public LiftPanel {
public:
    explicit ControllerLiftPanel(PanelController& controller) : controller_(controller) { }

    const std::shared_ptr<AppModel>& app() const override { return controller_.app; }
    LoadedDetails& details() const override { return controller_.details; }
    const PanelPlatform& platform() const override { return controller_.platform(); }
    std::weak_ptr<LiftController> weakLifts() const override
    {
        const std::shared_ptr<PanelController> alive = controller_.weak_from_this().lock();
        return alive ? sharedLifts(alive) : nullptr;
    }
    bool isShelf() const override { return controller_.isShelf(); }
    std::string typedQuery() const override { return controller_.typedQuery.get(); }
    std::optional<PanelCommand> command(const PanelKeyPress& press, ui::LayoutDirection direction) const override
    {
        return controller_.keyMap().command(press, controller_.keyMapContext(direction));
    }

    void perform(const PanelCommand& command) override { controller_.perform(command); }
    void runClipAction(const ClipAction& action, std::optional<std::vector<ClipID>> clips) override
    {
        controller_.runClipAction(action, std::move(clips));
    }
    void showOverlay(const PanelOverlay& overlay) override { controller_.showOverlay(overlay); }
    void closeOverlay() override { controller_.closeOverlay(); }
    void showStatus(const PanelStatus& status) override { controller_.showStatus(status); }
    void focusQuery() override { controller_.focusQuery(); }
    void acceptSuggestion(const std::string& completion) override { controller_.acceptSuggestion(completion); }
    void openPreviewWindow(const ClipID& clip) override { controller_.openPreviewWindow(clip); }
    void zoomImage(bool in) override
    {
        controller_.zoomRequest.set(in ? PanelController::ImageZoomRequest::zoomIn : PanelController::ImageZoomRequest::zoomOut);
    }
    Task<void> loadDetail(ClipID clip) override { return controller_.loadDetail(clip); }

private:
    PanelController& controller_;
};

} // namespace

std::unique_ptr<LiftPanel> makeLiftPanel(PanelController& controller)
{
    return std::make_unique<ControllerLiftPanel>(controller);
}

std::shared_ptr<LiftController> sharedLifts(const std::shared_ptr<PanelController>& controller)
{
    return std::shared_ptr<LiftController>(controller, &controller->lifts());
}

} // namespace tavlo
