/*
 * Adapts the panel controller and the application's models to the interface that Lifts use. State
 * is read from the models and the controller, and actions are passed on to the controller or the
 * panel model. Several observables come out as views built once in the constructor, while other
 * state is read anew at the call. Where an optional model is absent, the accessors answer with
 * something empty, null or false. The adapter refers to the controller and its models without
 * owning them, so it must not outlive the controller.
 */
#include "TavloPanelUI/Controller/PanelLiftPanel.h"

#include "TavloAppCore/AppLockModel.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/CopyOnly.h"
#include "TavloAppCore/OrganizationModel.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloAppCore/ProfilesModel.h"
#include "TavloPanelUI/Controller/PanelController.h"
#include "TavloPanelUI/Keys/PanelKeycaps.h"
#include "TavloPanelUI/Lifts/LiftController.h"
#include "TavloPanelUI/Lifts/LiftPanel.h"
#include "TavloSettings/Preferences.h"

namespace tavlo {
namespace {

// The application's models are the controller's for its whole life, so the read-only views of
// their observables are made once; an application without pinboards or profiles reads none.
class ControllerLiftPanel final : public LiftPanel {
public:
    // Members are initialized in the order they are declared below, whatever the order written
    // here: first the references, then the empty fallbacks, then the views built from both. `app`
    // and its `panel` are dereferenced at once, so both must be set before the controller calls
    // `makeLiftPanel`.
    explicit ControllerLiftPanel(PanelController& controller)
        : controller_(controller), app_(*controller.app), panel_(*app_.panel), results_(panel_.results), focused_(panel_.focused),
          overlay_(panel_.overlay), pasteTarget_(panel_.pasteTarget),
          pinboards_(app_.organization ? app_.organization->pinboards : noPinboards_),
          hotkeyBindings_(app_.profiles ? app_.profiles->hotkeyBindings : noHotkeyBindings_)
    {
    }

    // Callers get a mutable lift from a const method: `panel_` is a reference, and const on the
    // adapter does not reach the model behind it.
    OpenLift& lift() const override { return panel_.lift; }
    const ReadOnly<Observable<std::vector<ClipSummary>>>& results() const override { return results_; }
    const ReadOnly<Observable<std::optional<ClipID>>>& focused() const override { return focused_; }
    const ReadOnly<WrittenBy<std::optional<PanelOverlay>, PanelModel>>& overlay() const override { return overlay_; }
    const ReadOnly<Observable<std::optional<AppIdentity>>>& pasteTarget() const override { return pasteTarget_; }
    const ReadOnly<Observable<std::vector<Pinboard>>>& pinboards() const override { return pinboards_; }
    const ReadOnly<Observable<HotkeyBindings>>& hotkeyBindings() const override { return hotkeyBindings_; }
    std::optional<ClipSummary> focusedSummary() const override { return panel_.focusedSummary(); }
    std::vector<ClipID> orderedSelection() const override { return panel_.orderedSelection(); }
    MergeSeparatorPreference mergeSeparator() const override { return app_.preferences->mergeSeparator.get(); }
    std::vector<TransformChain> transformChains() const override
    {
        // A copy taken at the call, so a caller that keeps it does not see later edits;
        // `hotkeyBindings` by contrast can be observed.
        return app_.profiles ? app_.profiles->chains.get() : std::vector<TransformChain>{};
    }
    std::string transformTitle(const TransformID& transform) const override { return AppModel::transformTitle(transform); }
    // An application without a lock model counts as unlocked.
    bool isLocked() const override { return app_.appLock && app_.appLock->isLocked.get(); }
    bool isCopyOnly() const override { return app_.copyOnly->inEffect.get(); }
    KeycapInputs keycapInputs() const override { return {app_.preferences, app_.keyNames}; }
    std::shared_ptr<SnippetsModel> snippets() const override { return app_.snippets; }

    // The same object as `panel_`, handed out with shared ownership, so work that holds it keeps
    // the panel model alive even after the controller has gone.
    std::shared_ptr<ClipWork> clipWork() const override { return app_.panel; }
    std::shared_ptr<ProfilesModel> hotkeyProfiles() const override { return app_.profiles; }
    LoadedDetails& details() const override { return controller_.details; }
    const PanelPlatform& platform() const override { return controller_.platform(); }
    std::weak_ptr<LiftController> weakLifts() const override
    {
        // The lock fails while no `shared_ptr` owns the controller, as during its construction or
        // destruction, and the answer is then an empty pointer. Otherwise the result shares the
        // controller's ownership count, so it can be locked for as long as the controller lives,
        // although the shared pointer made here is gone on return.
        const std::shared_ptr<PanelController> alive = controller_.weak_from_this().lock();
        return alive ? sharedLifts(alive) : nullptr;
    }
    bool isShelf() const override { return controller_.isShelf(); }
    std::string typedQuery() const override { return controller_.typedQuery.get(); }
    std::optional<PanelCommand> command(const PanelKeyPress& press, ui::LayoutDirection direction) const override
    {
        // The context is built anew for this press, so the command follows the controller's state
        // at that moment and the layout direction passed in.
        return controller_.keyMap().command(press, controller_.keyMapContext(direction));
    }

    void perform(const PanelCommand& command) override { controller_.perform(command); }
    void peel() override { panel_.peel(); }
    void moveFocus(const FocusMove& move) override { panel_.moveFocus(move); }
    Task<void> split(ClipID clip, SplitRule rule, bool toQueue) override { return panel_.split(clip, rule, toQueue); }
    std::optional<std::vector<TransformID>> takeTransformRequest() override { return panel_.takeTransformRequest(); }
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
        // The request is stored in an observable of the controller rather than called, so whatever
        // observes `zoomRequest` does the zooming.
        controller_.zoomRequest.set(in ? PanelController::ImageZoomRequest::zoomIn : PanelController::ImageZoomRequest::zoomOut);
    }
    Task<void> loadDetail(ClipID clip) override { return controller_.loadDetail(clip); }

private:
    PanelController& controller_;
    AppModel& app_;
    PanelModel& panel_;
    // The two fallbacks must stay declared above the views. Below them, a view could be built from
    // an observable that does not exist yet. Nothing in this class writes to them, so they stay
    // empty.
    Observable<std::vector<Pinboard>> noPinboards_;
    Observable<HotkeyBindings> noHotkeyBindings_;
    const ReadOnly<Observable<std::vector<ClipSummary>>> results_;
    const ReadOnly<Observable<std::optional<ClipID>>> focused_;
    const ReadOnly<WrittenBy<std::optional<PanelOverlay>, PanelModel>> overlay_;
    const ReadOnly<Observable<std::optional<AppIdentity>>> pasteTarget_;
    const ReadOnly<Observable<std::vector<Pinboard>>> pinboards_;
    const ReadOnly<Observable<HotkeyBindings>> hotkeyBindings_;
};

} // namespace

std::unique_ptr<LiftPanel> makeLiftPanel(PanelController& controller)
{
    return std::make_unique<ControllerLiftPanel>(controller);
}

std::shared_ptr<LiftController> sharedLifts(const std::shared_ptr<PanelController>& controller)
{
    // The aliasing constructor: the pointer goes to the LiftController, but the ownership count is
    // the controller's. No second owner arises, and releasing the result never deletes the
    // LiftController by itself. `controller` is dereferenced here, so it must not be null.
    return std::shared_ptr<LiftController>(controller, &controller->lifts());
}

} // namespace tavlo
